#pragma once

// Modal dialogs answered from inside their own event loop, and the program's
// open-file dialog answered as a person does: with keys and clicks through
// the X server.

#include <QString>
#include <QTimer>

#include <functional>
#include <ostream>

class QFileDialog;
class QWidget;

// Runs `answer` on the modal dialog once it is up, from inside its event loop.
class ModalAnswerer {
public:
    explicit ModalAnswerer(std::function<void(QWidget* dialog)> answer);

private:
    std::function<void(QWidget*)> m_answer;
    QTimer m_poll;
};

enum class ChooserAnswer { TypedPathAndReturn, Escape, CancelButton };

// The picture (input 2, Logo, or 3, Still) a test asks for, and how the
// person answers the chooser: every caller is tried with each answer.
struct ChooserCase {
    const char* name;
    int input;
    ChooserAnswer answer;
};

inline const ChooserCase chooserCases[] = {
    {"LogoTypedPath", 2, ChooserAnswer::TypedPathAndReturn},
    {"StillTypedPath", 3, ChooserAnswer::TypedPathAndReturn},
    {"LogoEscape", 2, ChooserAnswer::Escape},
    {"StillCancelButton", 3, ChooserAnswer::CancelButton},
};

inline void PrintTo(const ChooserCase& c, std::ostream* os) { *os << c.name; }

// What the open-file dialog showed when it was answered.
struct ChooserSeen {
    bool answered = false;
    QString title;
    QString prompt;
    QString acceptCaption;
    QString rejectCaption;
    QString folder;
    bool staysOnTop = false;
};

// Answers the next open-file dialog once it is on the screen with the focus:
// lets go of the Control key (the press that opened it may hold it), then
// types `path` and presses Return, presses Escape, or clicks Cancel.
class ChooserPerson {
public:
    explicit ChooserPerson(ChooserAnswer answer, QString path = {});
    const ChooserSeen& seen() const { return m_seen; }

private:
    void answer(QWidget* dialog);
    bool giveAnswer(QFileDialog& chooser) const;

    ChooserAnswer m_answer;
    QString m_path;
    ChooserSeen m_seen;
    ModalAnswerer m_answerer;
};
