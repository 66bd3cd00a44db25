#include "Dialogs.h"
#include "FileType.h"
#include "TestHooks.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QSettings>
#include <QStandardPaths>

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

    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return nullptr;
    return GetFolderItem(QFile::encodeName(chosen.first()).toStdString());
}

}  // namespace fw
