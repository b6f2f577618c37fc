/*
 * Collects named pictures and lays them out in rows, called shelves, on one texture a page. add()
 * only queues a frame; pack() gives every frame its position and paints the textures; placements()
 * and plist() report those positions, so they mean something only after pack(). Adding frames
 * later calls for another pack(), which starts the layout afresh.
 */
#include "SpriteSheet.h"

#include <algorithm>
#include <utility>

namespace assetgen {
namespace {

// Keeps neighbouring frames from bleeding into each other when the texture is filtered.
constexpr int kGap = 2;

}  // namespace

void SpriteSheet::add(std::string name, Canvas frame, int page) {
    // A negative page counts as page 0.
    frames_.push_back({std::move(name), std::move(frame), std::max(0, page)});
}

void SpriteSheet::pack(int maxWidth) {
    int last = 0;
    for (const Frame& frame : frames_) {
        last = std::max(last, frame.page);
    }
    textures_.clear();
    // Pages run up to the highest number in use, so a number that was skipped, or a sheet without
    // frames, still gets a 1 x 1 texture and texture indices match page numbers.
    for (int page = 0; page <= last; ++page) {
        int x = 0;
        int y = 0;
        int shelf = 0;
        int width = 0;
        for (Frame& frame : frames_) {
            if (frame.page != page) {
                continue;
            }
            // The gap counts towards the limit: at maxWidth 100, a frame 40 wide after one of 60
            // would start at 62 and end at 102, so it opens a new shelf. The test x > 0 leaves a
            // frame wider than the limit on a shelf of its own.
            if (x > 0 && x + frame.picture.width() > maxWidth) {
                x = 0;
                y += shelf + kGap;
                shelf = 0;
            }
            frame.x = x;
            frame.y = y;
            x += frame.picture.width() + kGap;
            shelf = std::max(shelf, frame.picture.height());
            // Measured to the frame's right edge, so the gap after the last frame adds no empty
            // columns.
            width = std::max(width, frame.x + frame.picture.width());
        }
        Canvas texture(std::max(1, width), std::max(1, y + shelf));
        // Painting needs a second pass, because the texture's size is known only once every frame
        // of the page has its place.
        for (const Frame& frame : frames_) {
            if (frame.page == page) {
                texture.place(frame.picture, frame.x, frame.y);
            }
        }
        textures_.push_back(std::move(texture));
    }
}

std::vector<SpriteSheet::Placement> SpriteSheet::placements() const {
    std::vector<Placement> result;
    for (const Frame& frame : frames_) {
        result.push_back({frame.name, frame.x, frame.y, frame.picture.width(),
                          frame.picture.height(), frame.page});
    }
    return result;
}

// Throws std::out_of_range if the list is empty or has no name for a page that a frame uses.
Bytes SpriteSheet::plist(const std::vector<std::string>& textureNames) const {
    // A plain XML property list; frame names are ours, so they need no escaping.
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n"
        "  <key>texture</key>\n  <string>" +
        textureNames.at(0) + "</string>\n  <key>frames</key>\n  <dict>\n";
    for (const Placement& frame : placements()) {
        xml += "    <key>" + frame.name + "</key>\n    <dict>";
        // Frames on page 0 rely on the texture named at the top of the list.
        if (frame.page > 0) {
            xml += "<key>texture</key><string>" + textureNames.at(frame.page) + "</string>";
        }
        const std::pair<const char*, int> fields[] = {
            {"x", frame.x}, {"y", frame.y}, {"w", frame.width}, {"h", frame.height}};
        for (const auto& [key, value] : fields) {
            xml += std::string("<key>") + key + "</key><integer>" + std::to_string(value) +
                   "</integer>";
        }
        xml += "</dict>\n";
    }
    xml += "  </dict>\n</dict>\n</plist>\n";
    return Bytes(xml.begin(), xml.end());
}

}  // namespace assetgen
