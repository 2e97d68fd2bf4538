#include "app/core/utils/ImageExtensions.h"

namespace trelvik {

void ImageExtensions::SetAlpha(engine::Image& image, float alpha) {
    engine::Color color = image.color;
    color.a = alpha;
    image.color = color;
}

}  // namespace trelvik
