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
    // For each destination index along one axis: its 4 source taps and their fixed-point weights,
    // summing exactly to one (1 << bits) so that flat areas stay exact.
    struct TAxis {
        int srcLen = -1;
        int dstLen = -1;
        std::vector<int> taps;  // the 4 source indices per destination index, edges repeated
        std::vector<std::int16_t> weights;
        void Prepare(int src, int dst, int bits);
    };
    void HorizontalPass(const QImage& src, int x0, int x1);
    void VerticalPass(QImage& dst, const QRect& dstRect, int x0, int y0, int y1);

    TAxis horz, vert;
    std::size_t rowLen = 0;
    std::vector<std::int16_t> rows;  // per source row, 4 byte lanes per destination pixel, 6 fraction bits
};
