#pragma once

#include <QColor>
#include <QString>

class QWidget;

namespace fw {

// The text properties that controls showing text share: font name, size, bold,
// italic and colour. The font name "System" is the system font; Arial, where
// the system lacks it, is Liberation Sans, which has its letter widths; any
// other font the system lacks falls back to a sans-serif one. Sizes are given
// as on the platform the layouts were drawn for, where a point is one pixel,
// so text fits the controls' fixed sizes at any screen resolution; 0 is the
// system font's size.
class TextStyle {
public:
    explicit TextStyle(QWidget* target);

    QString TextFont() const { return m_font; }
    void setTextFont(const QString& font);
    int TextSize() const { return m_size; }
    void setTextSize(int size);
    bool Bold() const { return m_bold; }
    void setBold(bool bold);
    bool Italic() const { return m_italic; }
    void setItalic(bool italic);
    QColor TextColor() const { return m_color; }
    void setTextColor(const QColor& color);

private:
    void applyFont();

    QWidget* m_target;
    QString m_font = QStringLiteral("System");
    int m_size = 0;
    bool m_bold = false;
    bool m_italic = false;
    QColor m_color = Qt::black;
};

}  // namespace fw
