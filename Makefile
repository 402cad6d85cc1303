# The only set-up a new machine needs: `make run` or `make test`.
BUILD ?= build
# Parallel compile jobs; each test file's compile takes about 430 MB, so lower it on small machines.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local

.PHONY: all deps configure build program run install package screenshot test bench bench-peers bench-wayland check-sanitize fuzz clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DTINTORAL_TESTS=ON $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the program and the files it installs, none of the test programs.
program: configure
	@cmake --build $(BUILD) -j $(JOBS) --target tintoral tintoral_manpage

run: program
	$(BUILD)/tintoral

# DESTDIR=... stages the tree elsewhere, as packagers do.
install: program
	cmake --install $(BUILD) --prefix $(PREFIX)

package: program
	cd $(BUILD) && cpack -G DEB

# docs/screenshot.png, taken under a private Xvfb.
screenshot: program
	scripts/screenshot $(BUILD)/tintoral docs/screenshot.png

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DTINTORAL_TESTS=OFF -DTINTORAL_BENCH=ON >/dev/null
	@cmake --build $(BUILD)-bench -j $(JOBS)
	@for b in $(BUILD)-bench/bench/bench_*; do if [ -f "$$b" ] && [ -x "$$b" ]; then QT_QPA_PLATFORM=offscreen "$$b" || exit 1; fi; done
	@bench/tick_counts.sh $(BUILD)-bench

# Side-by-side whole-program measurement under a private X server; results under $$BENCH_WORK.
# The window is given the height the figures in the README were taken at; the other mixer pages
# are chosen by a click on their tab (x 12, at 65, 103 and 138 below the Mixer panel's top).
PEER_SETUP = eval "$$(xdotool getwindowgeometry --shell $$WID)"; xdotool windowsize $$WID $$WIDTH 614; sleep 0.3
MIXER_TOP = 197
bench-peers: build
	@scripts/install-bench-deps
	../shared/bench/peer_bench.sh -r 5 -p tintoral "$(BUILD)/tintoral" -c -s '$(PEER_SETUP)' \
	  -p tintoral-rainbow "$(BUILD)/tintoral" -c -s '$(PEER_SETUP); click_at_rel 12 $(shell echo $$(($(MIXER_TOP) + 65)))' \
	  -p tintoral-hue "$(BUILD)/tintoral" -c -s '$(PEER_SETUP); click_at_rel 12 $(shell echo $$(($(MIXER_TOP) + 103)))' \
	  -p tintoral-sliders "$(BUILD)/tintoral" -c -s '$(PEER_SETUP); click_at_rel 12 $(shell echo $$(($(MIXER_TOP) + 138)))' \
	  --qtref --peers

# The program on the Wayland test desktop against itself on X11: frame-to-title latency and CPU.
bench-wayland: deps
	@cmake -S . -B $(BUILD)-wlbench -DCMAKE_BUILD_TYPE=Release -DTINTORAL_TESTS=ON -DTINTORAL_BENCH=ON >/dev/null
	@cmake --build $(BUILD)-wlbench -j $(JOBS) --target tintoral wl_colours paint_root wayland_latency
	bench/wayland/wayland_bench.sh $(BUILD)-wlbench

check-sanitize: deps
	@cmake -S . -B $(BUILD)-sanitize -DCMAKE_BUILD_TYPE=Debug -DTINTORAL_SANITIZE=address,undefined >/dev/null
	@cmake --build $(BUILD)-sanitize -j $(JOBS)
	cd $(BUILD)-sanitize && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
		UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

fuzz: deps
	@scripts/run-fuzzers

clean:
	rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-wlbench $(BUILD)-sanitize $(BUILD)-fuzz
