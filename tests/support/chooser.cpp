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
    ASSERT_NE(chooser, nullptr) << "the modal dialog is no file dialog";
    ASSERT_TRUE(waitFor([chooser] {
        return chooser->windowHandle() && chooser->windowHandle()->isExposed() && chooser->isActiveWindow();
    })) << "the file dialog did not come on screen with the focus";

    m_seen.title = chooser->windowTitle();
    if (const auto* prompt = chooser->findChild<QLabel*>(QStringLiteral("prompt")); prompt && prompt->isVisible())
        m_seen.prompt = prompt->text();
    m_seen.acceptCaption = chooser->labelText(QFileDialog::Accept);
    m_seen.rejectCaption = chooser->labelText(QFileDialog::Reject);
    m_seen.folder = chooser->directory().absolutePath();
    m_seen.staysOnTop = chooser->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    m_seen.answered = true;

    ASSERT_TRUE(xdotool({"keyup", "ctrl"}));
    switch (m_answer) {
    case ChooserAnswer::TypedPathAndReturn:
        ASSERT_TRUE(typeText(m_path));
        ASSERT_TRUE(xdotool({"key", "Return"}));
        break;
    case ChooserAnswer::Escape:
        ASSERT_TRUE(xdotool({"key", "Escape"}));
        break;
    case ChooserAnswer::CancelButton: {
        QPushButton* cancel = nullptr;
        for (auto* button : chooser->findChildren<QPushButton*>()) {
            if (button->isVisible() && button->text() == m_seen.rejectCaption)
                cancel = button;
        }
        ASSERT_NE(cancel, nullptr) << "no Cancel button";
        ASSERT_TRUE(clickAt(cancel));
        break;
    }
    }
}
