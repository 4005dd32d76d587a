#pragma once

#include <QColor>
#include <QString>

class QCheckBox;
class QTextEdit;

// The e-document manager window of the invoicing side (electronic invoices
// and their print-outs), as the boleto issuing service reads it: a state flag,
// two check boxes and a log. The window is not part of this module and
// nothing here sets it, so every road that needs it stays inactive unless a
// host installs one.
namespace boleto {

class TGerenciadorEdoc {
  public:
    virtual ~TGerenciadorEdoc() = default;
    virtual bool EstadoEdoc() const = 0;
    virtual QCheckBox* PrimeiraOpcaoEdoc() const = 0;
    virtual QCheckBox* SegundaOpcaoEdoc() const = 0;
    virtual QTextEdit* LogEdoc() const = 0;
};

// The window in use, or null; setGerenciadorEdoc returns the one it replaced.
TGerenciadorEdoc* GerenciadorEdoc();
TGerenciadorEdoc* setGerenciadorEdoc(TGerenciadorEdoc* janela);

// Appends the text to the window's log in the colour (bold unless black); in
// a company of country 5860 a text also comes up as a warning.
void AnexaLogEdoc(TGerenciadorEdoc* janela, const QString& texto, const QColor& cor);

}  // namespace boleto
