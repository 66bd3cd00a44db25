/*
 * Answers a modal dialog by polling every 10 ms from a timer, which keeps firing inside the
 * dialog's own event loop while the test is blocked in it. ChooserPerson uses this to record what
 * the open-file dialog shows in m_seen and then answer it with X input. Polling stops at the first
 * visible modal dialog, so each answerer answers one dialog. Its callback uses the other fields,
 * and m_answerer is declared last, so it is built after them.
 */
#include "chooser.h"

#include "support/display.h"
#include "support/xinput.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QWindow>

#include <gtest/gtest.h>

ModalAnswerer::ModalAnswerer(std::function<void(QWidget* dialog)> answer) : m_answer(std::move(answer))
{
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || !dialog->isVisible())
            return;
        // The poll stops before the answer runs, so the same dialog is answered only once.
        m_poll.stop();
        m_answer(dialog);
    });
    m_poll.start(10);
}

ChooserPerson::ChooserPerson(ChooserAnswer answer, QString path)
    : m_answer(answer), m_path(std::move(path)), m_answerer([this](QWidget* dialog) { this->answer(dialog); })
{
}

void ChooserPerson::answer(QWidget* dialog)
{
    auto* chooser = qobject_cast<QFileDialog*>(dialog);
    if (!chooser) {
        ADD_FAILURE() << "the modal dialog is no file dialog";
        dialog->close();
        return;
    }
    // A dialog that never gets the focus is recorded as a failure, but it is still answered so the
    // test does not hang.
    if (!waitFor([chooser] {
            return chooser->windowHandle() && chooser->windowHandle()->isExposed() && chooser->isActiveWindow();
        })) {
        ADD_FAILURE() << "the file dialog did not come on screen with the focus";
    }
    m_seen.title = chooser->windowTitle();
    // The prompt stays empty unless the dialog has a visible QLabel named "prompt".
    if (const auto* prompt = chooser->findChild<QLabel*>(QStringLiteral("prompt")); prompt && prompt->isVisible())
        m_seen.prompt = prompt->text();
    m_seen.acceptCaption = chooser->labelText(QFileDialog::Accept);
    m_seen.rejectCaption = chooser->labelText(QFileDialog::Reject);
    m_seen.folder = chooser->directory().absolutePath();
    m_seen.staysOnTop = chooser->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    m_seen.answered = true;

    EXPECT_TRUE(giveAnswer(*chooser));
    // A dialog the answer did not close would hold the test for good.
    if (!waitFor([chooser] { return !chooser->isVisible(); })) {
        ADD_FAILURE() << "the file dialog stayed open after the answer";
        // Rejecting the dialog ends its event loop, so the test can go on and report the failure.
        chooser->reject();
    }
}

bool ChooserPerson::giveAnswer(QFileDialog& chooser) const
{
    // Control is released first so the keys that follow are not read as Control shortcuts.
    if (!xdotool({"keyup", "ctrl"}))
        return false;
    switch (m_answer) {
    case ChooserAnswer::TypedPathAndReturn:
        return typeText(m_path) && xdotool({"key", "Return"});
    case ChooserAnswer::Escape:
        return xdotool({"key", "Escape"});
    case ChooserAnswer::CancelButton:
        // Cancel is found by the reject caption already read into m_seen, among visible push
        // buttons only.
        for (auto* button : chooser.findChildren<QPushButton*>()) {
            if (button->isVisible() && button->text() == m_seen.rejectCaption)
                return clickAt(button);
        }
        ADD_FAILURE() << "no Cancel button";
        return false;
    }
    // Reached only when m_answer holds a value outside the three enumerators.
    return false;
}
