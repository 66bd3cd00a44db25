/*
 * Builds the masked 128x128 icon: the fill is drawn into a new 32-bit picture, and the mask, when
 * present, into its mask.
 */
#include "IconPicture.h"

#include "PictureResources.h"

fw::PicturePtr IconPicture()
{
    const fw::PicturePtr fill = CorvaneIconFill();
    if (!fill)
        return nullptr;
    fw::PicturePtr icon = fw::Picture::create(128, 128, 32);
    icon->graphics().DrawPicture(fill, 0, 0);
    if (const fw::PicturePtr mask = CorvaneIconMask())
        icon->Mask()->graphics().DrawPicture(mask, 0, 0);
    return icon;
}
