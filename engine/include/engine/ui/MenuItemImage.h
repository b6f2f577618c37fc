#pragma once

#include <string>

#include "engine/ui/MenuItem.h"

namespace engine {

// A menu item drawn by one of three pictures: normal, selected (while pressed) and disabled.
// A state without a picture shows the normal one. The item takes the normal picture's size and
// shows the pictures centred on it.
class MenuItemImage : public MenuItem {
  public:
    static MenuItemImage* create();
    // Image files (through the texture cache). Null when the normal image cannot be had; a
    // missing selected or disabled image (logged by the cache) leaves that state without one.
    // An empty name means none.
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 Callback callback = {});
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const std::string& disabledImage, Callback callback = {});

    bool initWithImages(const std::string& normalImage, const std::string& selectedImage,
                        const std::string& disabledImage, Callback callback);

    // A picture that already has another parent is refused.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected_; }
    Node* getDisabledImage() const { return disabled_; }
    // The picture shown in the current state, or null.
    Node* getShownImage() const;

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  private:
    void replaceImage(Node*& slot, Node* image);
    void updateImages();

    // Children of the item; the child list holds them.
    Node* normal_ = nullptr;
    Node* selected_ = nullptr;
    Node* disabled_ = nullptr;
};

}  // namespace engine
