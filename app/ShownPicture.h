#pragma once

#include "framework/FolderItem.h"
#include "framework/Picture.h"

#include <QSize>

// Logo and still pictures are only ever shown stretched over the output (and
// scaled down into the preferences window's wells), so they are decoded at no
// more than the output's size.

// The size the output shows a picture at, in device pixels: screen 1's, or
// the main screen's while there is no screen 1. Read on the GUI thread.
QSize shownPictureSize();

// The file's picture, decoded at no more than `shownSize` (FolderItem::
// OpenAsPicture); nil when it is no picture. The same file, unchanged since,
// gives the same picture object for as long as something holds it, when that
// was decoded for the same or a larger size: the start-up load and the output
// windows' reloads share one decode and one copy.
// Safe to call from any thread.
fw::PicturePtr openShownPicture(const fw::FolderItem& file, const QSize& shownSize);
