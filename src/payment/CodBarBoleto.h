#pragma once

#include <QString>

namespace payment {

// The two ways a bank slip is typed or read: its 44-digit bar code or its
// 47-digit "linha digitável". The value is also the layout number of the
// field layout rows.
enum LeiauteBoleto : int { CodigoDeBarra = 0, LinhaDigitavel = 1 };

// The paying bank's page where a slip is captured.
enum class PaginaBoleto {
    Nenhuma,
    BradescoPagFor,
    HSBC,
    BancoDoBrasil,
    Real,
    Unibanco,
    Citibank,
    Itau,
    Santander,
    BradescoCnab240,
    Sicoob,
    Banrisul,
    Safra,
    Sofisa,
};

// The slip page of a paying bank; Bradesco has two, chosen by its layout.
PaginaBoleto PaginaBoletoDoBanco(int banco, const QString& leiautePagFor);

// Whether a row's modality code is a slip code of the page, the only codes
// whose typed slips are checked. Sicoob, Banrisul, Safra and Sofisa keep
// theirs as one text ("30, 31") and match a code found anywhere in it.
bool ModalidadeDeBoleto(PaginaBoleto pagina, const QString& modalidade);

// The pages that ask for the supplier bank before a slip is checked.
bool PaginaExigeBancoFornecedor(PaginaBoleto pagina);

// The 44-digit bar code of a 47-digit line: bank, currency, general check
// digit, due factor and value, then the free field without the field
// digits. Characters beyond the end of a short text count as empty.
QString LinhaDigitavelParaCodBarra(const QString& linha);

// The refusal of a typed slip in a layout, empty when it passes. A line must
// also rebuild into a bar code whose general digit agrees: the field digits
// alone let a wrong general digit through. A character that is not a digit
// throws plat::ConvertError.
QString ChecaCodigoBoleto(const QString& texto, int leiaute);

// The texts a slip entry never splits: empty, or the reader's "!".
bool CodigoParaSeparar(const QString& texto);

}  // namespace payment
