#include "Dialogs.h"
#include "FileType.h"
#include "TestHooks.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QStandardPaths>
#include <QVBoxLayout>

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

}  // namespace

void testhooks::setOpenDialogHook(std::function<FolderItemPtr(const OpenDialog& dialog)> hook)
{
    openDialogHook() = std::move(hook);
}

FolderItemPtr OpenDialog::ShowModal() const
{
    if (const auto hook = openDialogHook())
        return hook(*this);

    // Qt's file dialog has no place for a prompt, so it sits in a dialog of
    // our own below the prompt.
    QDialog frame;
    frame.setWindowTitle(m_title);
    // The pads float above every window; the dialog must not open beneath them.
    frame.setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(&frame);
    if (!m_promptText.isEmpty()) {
        auto* prompt = new QLabel(m_promptText, &frame);
        prompt->setTextFormat(Qt::PlainText);
        prompt->setWordWrap(true);
        layout->addWidget(prompt);
    }
    auto* files = new QFileDialog(&frame, Qt::Widget);
    files->setOption(QFileDialog::DontUseNativeDialog);
    files->setFileMode(QFileDialog::ExistingFile);
    files->setAcceptMode(QFileDialog::AcceptOpen);
    files->setNameFilters(nameFilter(m_filter).split(QStringLiteral(";;")));
    files->setDirectory(startFolder(m_initialDirectory));
    if (!m_actionButtonCaption.isEmpty())
        files->setLabelText(QFileDialog::Accept, m_actionButtonCaption);
    layout->addWidget(files);
    QObject::connect(files, &QFileDialog::finished, &frame, &QDialog::done);

    if (frame.exec() != QDialog::Accepted)
        return nullptr;
    const QStringList chosen = files->selectedFiles();
    if (chosen.isEmpty())
        return nullptr;
    return GetFolderItem(QFile::encodeName(chosen.first()).toStdString());
}

}  // namespace fw
