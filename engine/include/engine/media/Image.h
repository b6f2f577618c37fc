#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Decoded pixels: 8-bit RGBA, straight (not premultiplied) alpha, rows from the top. Images are
// decoded in the core so sizes in tests are the sizes on screen; a backend only uploads them.
class Image {
  public:
    // Larger images are refused rather than allocated.
    static constexpr int kMaxSide = 16384;
    // The largest side a PNG file may declare: what a game texture can be.
    static constexpr int kMaxFileSide = 4096;

    // A PNG resource, resolved through FileUtils. False (and the image left empty) on failure.
    bool initWithImageFile(const std::string& name);
    bool initWithImageData(const unsigned char* data, std::size_t size);
    // Takes width * height * 4 bytes of RGBA.
    bool initWithRawData(int width, int height, std::vector<unsigned char> rgba);

    bool isValid() const { return width_ > 0 && height_ > 0; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const std::vector<unsigned char>& getData() const { return pixels_; }
    std::vector<unsigned char>& getData() { return pixels_; }
    // {r, g, b, a} of a pixel; zeros outside the image.
    std::array<unsigned char, 4> getPixel(int x, int y) const;

    std::optional<std::vector<unsigned char>> encodePng() const;
    // Writes a PNG atomically; false on failure.
    bool saveToFile(const std::string& path) const;

  private:
    void clear();

    int width_ = 0;
    int height_ = 0;
    std::vector<unsigned char> pixels_;
};

}  // namespace engine
