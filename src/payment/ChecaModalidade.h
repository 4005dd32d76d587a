#pragma once

#include <QString>
#include <functional>

#include "core/Currency.h"
#include "core/Value.h"

namespace plat {
class DataSet;
class Query;
}  // namespace plat

namespace payment {

// A value to cents, ties to even.
plat::Currency Arredonda(int digitos, plat::Currency valor);

// The favoured party's CPF or CNPJ, when the company asks for it
// (validar_cnpj_cpf = 1) and the row names a party. Shows the refusal and
// returns false.
bool ValidaDocumentoFavorecido(const plat::DataSet& row);

// A PIX key its type cannot take: the error message, then plat::SilentAbort.
// Returns the key as it is stored (frame::NormalizaChavePix).
QString ConfereChavePix(const QString& tipo, const QString& chave);

// What the row checks read outside the row.
struct ContextoModalidade {
    plat::Value titulo;  // SEQUENCIAL_TITULO_PAGAR
    plat::Currency valor;
    plat::Currency valorAberto;
    plat::Currency valorAtualizado;
    plat::Currency valorLiquido;
    QString leiautePagFor;                   // the editor's paying bank layout
    plat::Query* total = nullptr;            // the stored rows' totals, reopened here
    std::function<void()> gravaGradeBoleto;  // the bar-code review written back
    std::function<void()> focaValor;
    std::function<void()> focaDescricao;
};

// The checks of a modality row before it is posted, in their order. The
// first that fails shows its message and throws plat::SilentAbort; the row
// stays in edit. Some checks mend the row (account type "01"/"02", Bradesco
// digits, fields a modality does not keep).
void ChecaLinhaModalidade(plat::DataSet& row, const ContextoModalidade& c);

}  // namespace payment
