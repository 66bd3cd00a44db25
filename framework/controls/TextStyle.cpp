#include "TextStyle.h"

#include <QApplication>
#include <QFontInfo>
#include <QPalette>
#include <QStringList>
#include <QWidget>

namespace fw {
namespace {

// The layouts name faces of the platform they were drawn on. Where such a
// face is missing, one made with the same letter widths takes its place
// before any other, so a caption that fitted its control there fits here.
QStringList facesFor(const QString& name)
{
    if (name.compare(QLatin1String("arial"), Qt::CaseInsensitive) == 0)
        return {name, QStringLiteral("Liberation Sans")};
    return {name};
}

}  // namespace

TextStyle::TextStyle(QWidget* target) : m_target(target)
{
    applyFont();
    setTextColor(m_color);
}

void TextStyle::setTextFont(const QString& font)
{
    m_font = font;
    applyFont();
}

void TextStyle::setTextSize(int size)
{
    m_size = size;
    applyFont();
}

void TextStyle::setBold(bool bold)
{
    m_bold = bold;
    applyFont();
}

void TextStyle::setItalic(bool italic)
{
    m_italic = italic;
    applyFont();
}

void TextStyle::setTextColor(const QColor& color)
{
    m_color = color;
    QPalette palette = m_target->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        palette.setColor(QPalette::Active, role, color);
        palette.setColor(QPalette::Inactive, role, color);
    }
    m_target->setPalette(palette);
}

void TextStyle::applyFont()
{
    const QFont system = QApplication::font();
    QFont font(system);
    // Every attribute is set explicitly, so a control inside a group box keeps
    // its own font instead of taking the group box's title font.
    if (m_font.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0) {
        font.setFamily(system.family());
    } else {
        font.setFamilies(facesFor(m_font));
        font.setStyleHint(QFont::SansSerif);
    }
    font.setPixelSize(m_size > 0 ? m_size : QFontInfo(system).pixelSize());
    font.setBold(m_bold);
    font.setItalic(m_italic);
    m_target->setFont(font);
}

}  // namespace fw
