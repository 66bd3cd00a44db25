#include "Prefs.h"

#include "Globals.h"
#include "IconPicture.h"
#include "desktop/FullScreen.h"
#include "framework/Screens.h"
#include "framework/controls/Timer.h"
#include "pads/BigPad.h"
#include "pads/Pad.h"

#include <QCloseEvent>

namespace {

QString resolutionText(const fw::ScreenInfo& screen)
{
    return QString::number(screen.Width) + QLatin1Char('x') + QString::number(screen.Height);
}

// Sets the caption of input button `index` on the small pad, then on the large pad.
void setCaptionOnBothPads(int index, const QString& caption)
{
    fw::instance<Pad>()->InputButton[index]->setCaption(caption);
    fw::instance<BigPad>()->InputButton[index]->setCaption(caption);
}

// The name a field holds, for the shared state. A name the presenter left as
// the window showed it keeps its stored bytes, which need not be UTF-8 and
// may be longer than the field shows.
void storeName(const fw::TextField& field, const QString& shownAtOpen, std::string& name)
{
    if (field.Text() != shownAtOpen)
        name = field.Text().toUtf8().toStdString();
}

}  // namespace

void Prefs::Event_Open()
{
    desktop::setHideOnFullScreen(this, false);
    const fw::ScreenInfo main = fw::Screen(0);
    Screen0Res->setText(resolutionText(main));
    Screen0Depth->setText(QString::number(main.Depth));
    if (fw::ScreenCount() > 1) {
        const fw::ScreenInfo secondary = fw::Screen(1);
        Screen1Res->setText(resolutionText(secondary));
        Screen1Depth->setText(QString::number(secondary.Depth));
    }
    LogoName->setText(QString::fromUtf8(Globals::LogoButtonText));
    StillName->setText(QString::fromUtf8(Globals::StillButtonText));
    m_openedLogoName = LogoName->Text();
    m_openedStillName = StillName->Text();
    OKtogo = true;
    Globals::NoQuit = true;
}

void Prefs::Event_Close()
{
    storeNames();
    Globals::NoQuit = false;
}

void Prefs::storeNames()
{
    storeName(*LogoName, m_openedLogoName, Globals::LogoButtonText);
    storeName(*StillName, m_openedStillName, Globals::StillButtonText);
}

void Prefs::PushButton1_Action()
{
    fw::instance<Pad>()->PrefsButton->setValue(false);
    fw::instance<BigPad>()->PrefsButton->setValue(false);
    Close();
}

void Prefs::closeEvent(QCloseEvent* event)
{
    event->ignore();
    PushButton1_Action();
}

void Prefs::Canvas1_Open() { Canvas1->setBackdrop(IconPicture()); }

void Prefs::Slider1_Open() { Slider1->setValue(Globals::TransitionType); }

void Prefs::Slider1_ValueChanged() { Globals::TransitionType = Slider1->Value(); }

void Prefs::LogoName_TextChange() { setCaptionOnBothPads(logoInput, LogoName->Text()); }

void Prefs::StillName_TextChange() { setCaptionOnBothPads(stillInput, StillName->Text()); }

void Prefs::RadioButton1_Open()
{
    if (Globals::HDmode)
        RadioButton1[1]->setValue(true);
    else
        RadioButton1[0]->setValue(true);
}

void Prefs::RadioButton1_Action(int index)
{
    Globals::HDmode = index == 1;
    if (!OKtogo)
        return;
    rebuildPads();
    Canvas2->setWidth(wellWidth());
    Canvas3->setWidth(wellWidth());
}

void Prefs::rebuildPads()
{
    // The window stays open over the new pads, so their Prefs buttons stay
    // as they were, and the names typed so far stay on their buttons.
    const bool smallPrefsDown = fw::instance<Pad>()->PrefsButton->Value();
    const bool largePrefsDown = fw::instance<BigPad>()->PrefsButton->Value();

    if (Globals::PadSize == 1) {
        fw::instance<Pad>()->Close();
        fw::instance<BigPad>()->Close();
        BigPad* large = fw::instance<BigPad>();
        large->Hide();
        large->Timer1->setMode(fw::Timer::Off);
        fw::instance<Pad>()->Show();
    } else {
        fw::instance<BigPad>()->Close();
        fw::instance<Pad>()->Close();
        Pad* small = fw::instance<Pad>();
        small->Hide();
        small->Timer1->setMode(fw::Timer::Off);
        fw::instance<BigPad>()->Show();
    }

    fw::instance<Pad>()->PrefsButton->setValue(smallPrefsDown);
    fw::instance<BigPad>()->PrefsButton->setValue(largePrefsDown);
    setCaptionOnBothPads(logoInput, LogoName->Text());
    setCaptionOnBothPads(stillInput, StillName->Text());
}
