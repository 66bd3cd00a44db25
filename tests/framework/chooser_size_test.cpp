// The picture chooser, the real dialog on the X server, opens on the main
// screen at a size that shows its columns (name, size, type, date) and its
// file-type filter whole, and fits that screen. Built once as it is and once
// on a desktop scaled 2x.

#include "support/chooser.h"
#include "support/display.h"
#include "support/xinput.h"
#include "framework/Dialogs.h"
#include "framework/FileType.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QRandomGenerator>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTreeView>
#include <QWindow>

#include <gtest/gtest.h>

#include <sstream>

namespace {

// What the dialog's list needs to show every cell whole, column by column,
// against what it gives.
std::string describeColumns(const QTreeView& files)
{
    std::ostringstream text;
    const QHeaderView* header = files.header();
    for (int column = 0; column < header->count(); ++column)
        text << " column " << column << ": " << header->sectionSize(column) << " of "
             << static_cast<const QAbstractItemView&>(files).sizeHintForColumn(column) << ";";
    text << " list " << header->length() << " in " << files.viewport()->width();
    return text.str();
}

bool columnsWhole(const QTreeView& files)
{
    const QHeaderView* header = files.header();
    for (int column = 0; column < header->count(); ++column) {
        if (!header->isSectionHidden(column) &&
            header->sectionSize(column) < static_cast<const QAbstractItemView&>(files).sizeHintForColumn(column))
            return false;
    }
    return header->length() <= files.viewport()->width();
}

class ChooserSizeTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // A photograph of some hundred KiB, whose size and type are the
        // longest texts of their columns, and two small pictures.
        QImage photo(480, 360, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y)
            for (int x = 0; x < photo.width(); ++x)
                photo.setPixel(x, y, QRandomGenerator::global()->generate() | 0xff000000u);
        ASSERT_TRUE(photo.save(folder.filePath(QStringLiteral("Stage backdrop.jpg")), "JPEG", 95));
        ASSERT_GT(QFileInfo(folder.filePath(QStringLiteral("Stage backdrop.jpg"))).size(), 100 * 1024);
        QImage small(8, 8, QImage::Format_RGB32);
        small.fill(Qt::red);
        ASSERT_TRUE(small.save(folder.filePath(QStringLiteral("logo.png"))));
        ASSERT_TRUE(small.save(folder.filePath(QStringLiteral("still.jpg"))));

        jpeg.setName("image/jpeg");
        jpeg.setMacType(fw::FileType::anyType);
        jpeg.setMacCreator(fw::FileType::anyType);
        dialog.setTitle(QStringLiteral("Select a Graphic File"));
        dialog.setActionButtonCaption(QStringLiteral("Select"));
        dialog.setPromptText(QStringLiteral("Select the Graphic file to be used for the Logo."));
        dialog.setFilter("image/jpeg");
        dialog.setInitialDirectory(fw::GetFolderItem(QFile::encodeName(folder.path()).toStdString()));
    }

    QTemporaryDir folder;
    fw::FileType jpeg;
    fw::OpenDialog dialog;
};

// Opened and closed again and again, as a presenter does: the dialog keeps
// Qt's state of its view between openings.
TEST_F(ChooserSizeTest, ShowsItsColumnsAndFilterWholeAndFitsTheMainScreen)
{
    // The dialog opens on the screen under the mouse, as after a click on the pad.
    const QPoint mainCentre = primaryMonitorGeometry.center();
    ASSERT_TRUE(xdotool({"mousemove", QString::number(mainCentre.x()), QString::number(mainCentre.y())}));
    const QRect mainScreen = QGuiApplication::primaryScreen()->availableGeometry();

    for (int opening = 0; opening < 5; ++opening) {
        SCOPED_TRACE(opening);
        bool looked = false;
        const ModalAnswerer person([&](QWidget* shown) {
            auto* chooser = qobject_cast<QFileDialog*>(shown);
            auto* files = chooser ? chooser->findChild<QTreeView*>() : nullptr;
            auto* filter = chooser ? chooser->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")) : nullptr;
            if (!files || !filter) {
                ADD_FAILURE() << "no file dialog with a list and a filter";
                shown->close();
                return;
            }
            // The folder is read in the background: its three files listed,
            // and the columns laid out for them.
            EXPECT_TRUE(waitFor([&] {
                return chooser->windowHandle()->isExposed() && files->isVisible() &&
                       files->model()->rowCount(files->rootIndex()) == 3 && columnsWhole(*files);
            })) << describeColumns(*files);
            EXPECT_FALSE(files->horizontalScrollBar()->isVisible());
            EXPECT_GE(filter->width(), filter->sizeHint().width()) << filter->currentText().toStdString();
            const QRect frame = chooser->frameGeometry();
            EXPECT_TRUE(mainScreen.contains(frame))
                << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height() << " on "
                << mainScreen.width() << "x" << mainScreen.height();
            looked = true;
            if (!xdotool({"key", "Escape"}))
                chooser->reject();
        });
        EXPECT_EQ(dialog.ShowModal(), nullptr);
        EXPECT_TRUE(looked);
    }
}

}  // namespace
