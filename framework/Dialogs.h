#pragma once

#include "FolderItem.h"

#include <QString>
#include <string>

namespace fw {

// Shows the text in a modal message box and returns once the user dismissed it.
void MsgBox(const QString& text);

// A modal dialog in which the user chooses one existing file.
class OpenDialog {
public:
    QString Title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QString ActionButtonCaption() const { return m_actionButtonCaption; }
    void setActionButtonCaption(const QString& caption) { m_actionButtonCaption = caption; }
    QString PromptText() const { return m_promptText; }
    void setPromptText(const QString& prompt) { m_promptText = prompt; }
    // The name of the file type whose files the dialog offers.
    std::string Filter() const { return m_filter; }
    void setFilter(const std::string& fileTypeName) { m_filter = fileTypeName; }
    // The folder the dialog opens in; without one, or when it is no existing
    // folder, the dialog opens in the user's pictures folder.
    FolderItemPtr InitialDirectory() const { return m_initialDirectory; }
    void setInitialDirectory(FolderItemPtr folder) { m_initialDirectory = std::move(folder); }

    // The chosen file, or nil when the user cancelled.
    FolderItemPtr ShowModal() const;

private:
    QString m_title;
    QString m_actionButtonCaption;
    QString m_promptText;
    std::string m_filter;
    FolderItemPtr m_initialDirectory;
};

}  // namespace fw
