#pragma once

// The bank-billing engine: the check-digit and field routines.

#include <QDateTime>
#include <QString>

namespace billing {

// ---------------------------------------------------------------------------
// Routines shared by the bank rules, the bar code and the layouts. A check-digit
// routine meeting a character that is not a decimal digit raises
// plat::ConvertError, never skips it.

// The banks' due-date factor: days since 1997-10-07, restarting at 1000 once it
// would pass 9999 (2025-02-22 is 1000 again). A date before the base gives a
// negative text, which the bar code then refuses as a non-digit.
QString FatorVencimento(const QDateTime& ADataVencimento);
// The day of a model date; an unset one is the run time's day zero, 1899-12-30.
QDate DataDoCampo(const QDateTime& AData);
QString Modulo10(const QString& AValor);
// Weights 2..ABase from the right; with AResto the remainder itself (may be "10").
QString Modulo11(const QString& AValor, int ABase, bool AResto);
QString Modulo11Peso9(const QString& AValor);
// Weights 0,1,9,7,3,1,9,7,3… from the left; the sum modulo 10 as it is.
QString Modulo10Peso1973(const QString& AValor);
// Safra's variant: remainder 0 gives 1 and remainder 1 gives 0.
QString Modulo11Safra(const QString& AValor, int ABase, bool AResto);
// The two-digit key that closes bank 021's free field.
QString DigitosAsbace(const QString& AValor);
// A fixed-width field: upper case, accents folded, AEsquerda keeps the first
// characters and fills on the right, otherwise the last ones filled on the left.
QString Formatar(const QString& AValor, int ATamanho, bool AEsquerda, QChar APreencher);
// The text laid into an edit mask ("00000-000;0; ", "!000\.000\.000\-00;0; ").
QString FormatarMascara(const QString& AMascara, const QString& AValor);
// The text from its first minus sign or digit 1-9 on ("AB0012-3" gives "12-3").
QString ExtrairNumero(const QString& AValor);
// A numeric field zero-filled to ATamanho digits, its last ones kept: the form
// the bank rules use for nearly every field.
QString Zeros(const QString& AValor, int ATamanho);

}  // namespace billing
