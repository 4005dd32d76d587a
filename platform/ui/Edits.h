#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>

#include "core/Currency.h"
#include "ui/Control.h"

namespace plat {

enum class CharCase { Normal, Upper, Lower };

// A one-line text edit. onChange runs on every change of the text.
class Edit : public ControlT<QLineEdit> {
  public:
    Edit(const QString& name, QWidget* parent, ControlKind kind = ControlKind::Edit);
    void setCharCase(CharCase c) { charCase_ = c; }
    // The background colour (white when writable, grey when locked, by convention).
    void setColor(const QColor& color);
    QColor color() const;

  protected:
    void keyPressEvent(QKeyEvent* e) override;

  private:
    CharCase charCase_ = CharCase::Normal;
};

// An edit with an input mask in the old notation ("99.999.999/9999-99;0;_":
// mask, keep literals, blank character). 0 is a required digit, 9 an optional
// one, L/l letters, A/a letters or digits, C/c any character, > < case.
class MaskEdit : public Edit {
  public:
    MaskEdit(const QString& name, QWidget* parent, ControlKind kind = ControlKind::MaskEdit);
    void setEditMask(const QString& mask);
    // The text without blanks; without the mask's literals when the mask says so.
    QString value() const;

  private:
    bool keepLiterals_ = true;
};

// A date typed as dd/mm/yyyy; may be blank. Leaving it with an impossible date refuses.
class DateEdit : public Edit {
  public:
    DateEdit(const QString& name, QWidget* parent, ControlKind kind = ControlKind::DateEdit);
    QDate date() const;  // invalid when blank
    void setDate(const QDate& date);
    bool isBlank() const;
    void runExit() override;
};

// An amount typed with the decimal comma and shown with its display format.
class CurrencyEdit : public Edit {
  public:
    CurrencyEdit(const QString& name, QWidget* parent,
                 ControlKind kind = ControlKind::CurrencyEdit);
    Currency value() const;
    void setValue(Currency value);
    void setDisplayFormat(const QString& format);
    void runExit() override;

  protected:
    void focusInEvent(QFocusEvent* e) override;

  private:
    void showFormatted();
    Currency value_;
    QString displayFormat_ = QStringLiteral(",0.00");
};

// Several lines of text. With wantReturns off, Enter is left to the form.
class Memo : public ControlT<QPlainTextEdit> {
  public:
    Memo(const QString& name, QWidget* parent, ControlKind kind = ControlKind::Memo);
    QString text() const { return toPlainText(); }
    void setText(const QString& text) { setPlainText(text); }
    QStringList lines() const;
    void setColor(const QColor& color);
    bool wantReturns = true;

  protected:
    void keyPressEvent(QKeyEvent* e) override;
};

}  // namespace plat
