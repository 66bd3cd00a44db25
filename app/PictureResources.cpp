/*
 * Keeps each resource picture in a CachedPicture object at namespace scope. Each object adds
 * itself to a shared registry when it is built, and loads its file from the Resources folder on
 * its first get(). Every public function forwards to one object. resetPictureResourcesForTesting
 * walks the registry and drops every cached picture, so the next get() loads again.
 */
#include "PictureResources.h"

#include "framework/Exceptions.h"
#include "framework/FolderItem.h"
#include "framework/SpecialFolder.h"

#include <vector>

namespace {

class CachedPicture {
public:
    explicit CachedPicture(const char* fileName) : m_fileName(fileName) { registry().push_back(this); }

    fw::PicturePtr get()
    {
        // Only a nil picture leads to a load, so a load that gave nil is tried again on the next
        // call. With no Resources folder, nil comes back without a throw.
        if (!m_picture) {
            const fw::FolderItemPtr resources = fw::SpecialFolder::Resources();
            if (resources) {
                const fw::FolderItemPtr file = resources->Child(m_fileName);
                // A Resources folder that gives no item for the name throws instead of returning
                // nil.
                if (!file)
                    throw fw::NilObjectException(std::string("No file item for ") + m_fileName);
                m_picture = file->OpenAsPicture({}, "bmp");
            }
        }
        return m_picture;
    }

    static std::vector<CachedPicture*>& registry()
    {
        // Being a function-local static, the vector is built on its first call, so the objects
        // below can register during static initialisation whatever the order.
        static std::vector<CachedPicture*> all;
        return all;
    }

    void forget() { m_picture = nullptr; }

private:
    // Points at the string literal each object is given, which lasts the whole run.
    const char* m_fileName;
    fw::PicturePtr m_picture;
};

CachedPicture padFill("Corvane Pad Fill.pct");
CachedPicture padMask("Corvane Pad Mask.pct");
CachedPicture iconMask("Corvane Icon Mask.pct");
CachedPicture iconFill("Corvane Icon Fill.pct");
CachedPicture padBigFill("Corvane Pad Big Fill.pct");
CachedPicture padBigMask("Corvane Pad Big Mask.pct");
CachedPicture noPreview("NoPreview.pct");
CachedPicture black("Black.pct");
CachedPicture padFillSD("Corvane Pad Fill (SD).pct");
CachedPicture padMaskSD("Corvane Pad Mask (SD).pct");
CachedPicture padBigFillHD("Corvane Pad Big Fill HD.pct");
CachedPicture padBigMaskHD("Corvane Pad Big Mask HD.pct");

}  // namespace

fw::PicturePtr CorvanePadFill() { return padFill.get(); }
fw::PicturePtr CorvanePadMask() { return padMask.get(); }
fw::PicturePtr CorvaneIconMask() { return iconMask.get(); }
fw::PicturePtr CorvaneIconFill() { return iconFill.get(); }
fw::PicturePtr CorvanePadBigFill() { return padBigFill.get(); }
fw::PicturePtr CorvanePadBigMask() { return padBigMask.get(); }
fw::PicturePtr NoPreview() { return noPreview.get(); }
fw::PicturePtr Black() { return black.get(); }
fw::PicturePtr CorvanePadFillSD() { return padFillSD.get(); }
fw::PicturePtr CorvanePadMaskSD() { return padMaskSD.get(); }
fw::PicturePtr CorvanePadBigFillHD() { return padBigFillHD.get(); }
fw::PicturePtr CorvanePadBigMaskHD() { return padBigMaskHD.get(); }

void resetPictureResourcesForTesting()
{
    for (CachedPicture* picture : CachedPicture::registry())
        picture->forget();
}
