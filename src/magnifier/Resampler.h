#pragma once
// Stretching a Format_RGB32 image onto a rectangle of another: flat nearest-neighbour cells, or a
// separable Mitchell-Netravali cubic (B = C = 1/3, radius 2) whose weights are cached per size.
#include <QImage>
#include <QRect>
#include <cstdint>
#include <vector>

// Scales all of src onto dstRect of dst, opaque, clipped to dst's bounds.
void StretchNearest(const QImage& src, QImage& dst, const QRect& dstRect);

// The Mitchell-Netravali kernel with B = C = 1/3; zero from distance 2 on.
float MitchellKernel(float x);

class TMitchellResampler {
public:
    void Stretch(const QImage& src, QImage& dst, const QRect& dstRect);

private:
    // For each destination index along one axis: the first of 4 source taps and their weights,
    // fixed point with 12 fraction bits, summing to exactly 4096 so flat areas stay exact.
    struct TAxis {
        int srcLen = -1;
        int dstLen = -1;
        std::vector<int> first;
        std::vector<std::int32_t> weights;
        void Prepare(int src, int dst);
    };
    TAxis horz, vert;
    std::vector<std::int16_t> rows;  // horizontal pass: per source row, 4 byte lanes per pixel, 6 fraction bits
};
