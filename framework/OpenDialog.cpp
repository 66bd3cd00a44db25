#include "Dialogs.h"
#include "FileType.h"
#include "TestHooks.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTreeView>

#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace fw {
namespace {

std::function<FolderItemPtr(const OpenDialog&)>& openDialogHook()
{
    static std::function<FolderItemPtr(const OpenDialog&)> hook;
    return hook;
}

QString startFolder(const FolderItemPtr& folder)
{
    if (folder && folder->Directory())
        return folder->pathForQt();
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

QString nameFilter(const std::string& fileTypeName)
{
    const FileType* type = FileType::byName(fileTypeName);
    return type ? type->dialogFilter() : QStringLiteral("All files (*)");
}

// Qt's file dialog has no place for a prompt: its grid moves down one row
// and the prompt takes the top row, across the whole width.
void addPrompt(QFileDialog& dialog, const QString& text)
{
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!grid)
        return;
    struct Cell {
        QLayoutItem* item;
        int row, column, rowSpan, columnSpan;
    };
    std::vector<Cell> cells;
    for (int i = grid->count() - 1; i >= 0; --i) {
        Cell cell{};
        grid->getItemPosition(i, &cell.row, &cell.column, &cell.rowSpan, &cell.columnSpan);
        cell.item = grid->takeAt(i);
        cells.push_back(cell);
    }
    const int columns = grid->columnCount();
    for (const Cell& cell : cells)
        grid->addItem(cell.item, cell.row + 1, cell.column, cell.rowSpan, cell.columnSpan);
    auto* prompt = new QLabel(text, &dialog);
    prompt->setObjectName(QStringLiteral("prompt"));
    prompt->setTextFormat(Qt::PlainText);
    prompt->setWordWrap(true);
    grid->addWidget(prompt, 0, 0, 1, columns);
}

// Qt's dialog gives the size, type and date columns fixed widths made for
// shorter texts ("131.5 KiB" and "JPEG image" come out cut) and opens too
// narrow for its file-type filter. Here the columns take the width of what
// they show, the name the rest; the filter shows its name without its long
// list of patterns; and the dialog opens with room for a long name beside
// the other columns, as far as the screen it opens on (the one under the
// mouse) has room.
void makeRoomForColumnsAndFilter(QFileDialog& dialog)
{
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    if (auto* files = dialog.findChild<QTreeView*>()) {
        QHeaderView* header = files->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    const QFontMetrics metrics(dialog.font());
    const QSize roomy(metrics.averageCharWidth() * 120, metrics.height() * 30);
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // A tenth of the screen left for the window manager's frame.
    dialog.resize(screen ? roomy.boundedTo(screen->availableGeometry().size() * 9 / 10) : roomy);
}

// Qt's dialog keeps its state (the folder it showed last, its view) in Qt's
// own settings file, which it writes when it closes, with the permissions
// the umask leaves. Made first here, private to the user, when it is not
// there yet: Qt keeps the permissions of a file it replaces.
void makeDialogStatePrivate()
{
    const QByteArray path = QFile::encodeName(QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName());
    const int handle = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (handle >= 0)
        ::close(handle);
}

}  // namespace

void testhooks::setOpenDialogHook(std::function<FolderItemPtr(const OpenDialog& dialog)> hook)
{
    openDialogHook() = std::move(hook);
}

FolderItemPtr OpenDialog::ShowModal() const
{
    if (const auto hook = openDialogHook())
        return hook(*this);

    // Qt's own dialog, not the desktop's: only it can carry the prompt and
    // stay above the floating pads.
    makeDialogStatePrivate();
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowTitle(m_title);
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(nameFilter(m_filter).split(QStringLiteral(";;")));
    dialog.setDirectory(startFolder(m_initialDirectory));
    if (!m_actionButtonCaption.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, m_actionButtonCaption);
    if (!m_promptText.isEmpty())
        addPrompt(dialog, m_promptText);
    makeRoomForColumnsAndFilter(dialog);

    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return nullptr;
    return GetFolderItem(QFile::encodeName(chosen.first()).toStdString());
}

}  // namespace fw
