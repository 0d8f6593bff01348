// Image lists: a strip of images of one size. Nothing is stored but the
// count; drawing one is recorded in the context.

#include <map>
#include <memory>

#include "CommCtrl.h"
#include "DeviceContext.h"

struct _IMAGELIST {
    int cx = 0, cy = 0;
    int count = 0;
};

namespace {

// Handles are the addresses of the records themselves; the map owns every record from
// ImageList_Create until ImageList_Destroy erases it.
std::map<HIMAGELIST, std::unique_ptr<_IMAGELIST>>& lists() {
    static auto& all = *new std::map<HIMAGELIST, std::unique_ptr<_IMAGELIST>>;
    return all;
}

// A handle counts only while it is a key in the map, so a destroyed or foreign handle yields null.
_IMAGELIST* listOf(HIMAGELIST h) { return lists().count(h) ? h : nullptr; }

}  // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT, int, int) {
    // A list needs a positive image size, since ImageList_Add divides the bitmap width by cx.
    if (cx <= 0 || cy <= 0) return nullptr;
    auto list = std::make_unique<_IMAGELIST>();
    list->cx = cx;
    list->cy = cy;
    HIMAGELIST h = list.get();
    lists()[h] = std::move(list);
    return h;
}

BOOL ImageList_Destroy(HIMAGELIST list) { return lists().erase(list) ? TRUE : FALSE; }

int ImageList_Add(HIMAGELIST h, HBITMAP image, HBITMAP) {
    _IMAGELIST* list = listOf(h);
    const BITMAP* bm = cadhost::win::recordOf<BITMAP>(image);
    if (!list || !bm) return -1;
    const int first = list->count;
    // Example: a 64-pixel-wide bitmap with cx 16 adds 4 images, and one narrower than cx still
    // adds 1; the return is the index of the first image added.
    list->count += std::max(1, static_cast<int>(bm->bmWidth) / list->cx);
    return first;
}

int ImageList_GetImageCount(HIMAGELIST h) {
    _IMAGELIST* list = listOf(h);
    return list ? list->count : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST h, int* cx, int* cy) {
    _IMAGELIST* list = listOf(h);
    if (!list || !cx || !cy) return FALSE;
    *cx = list->cx;
    *cy = list->cy;
    return TRUE;
}

BOOL ImageList_GetImageInfo(HIMAGELIST h, int index, IMAGEINFO* info) {
    _IMAGELIST* list = listOf(h);
    // Every image sits in one strip: index 2 with cx 16 gives left 32, right 48, top 0 and bottom
    // cy.
    if (!list || !info || index < 0 || index >= list->count) return FALSE;
    *info = IMAGEINFO{nullptr, nullptr, 0, 0, {index * list->cx, 0, (index + 1) * list->cx, list->cy}};
    return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST h, int index, HDC dc, int x, int y, UINT) {
    _IMAGELIST* list = listOf(h);
    if (!list || index < 0 || index >= list->count || !cadhost::win::context(dc)) return FALSE;
    cadhost::PaintOp op;
    op.kind = cadhost::PaintOp::Kind::Image;
    op.rect = {x, y, x + list->cx, y + list->cy};
    op.image = index;
    cadhost::win::record(dc, op);
    return TRUE;
}
