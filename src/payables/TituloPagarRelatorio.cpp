/*
 * Feeds the shared title listing its eleven payable columns and title text, then adds the PagFor
 * box to the header that the base class has built.
 */
#include "payables/TituloPagarRelatorio.h"

namespace payables {

namespace {

// The last two flags mark amount columns and date columns, in that order.
const frame::ColunaListagem kColunas[] = {
    {"Emp.", "CODIGO_EMPRESA", 22, false, false},
    {"Chave", "SEQUENCIAL_TITULO_PAGAR", 40, false, false},
    {"Esp.", "CODIGO_ESPECIE", 24, false, false},
    {"Número", "NUMERO_TITULO", 56, false, false},
    {"Favorecido", "RAZAO_SOCIAL_FORNECEDOR", 120, false, false},
    {"Emissão", "DATA_EMISSAO", 44, false, true},
    {"Vencimento", "DATA_VENCIMENTO", 46, false, true},
    {"Vr. Original", "VALOR", 52, true, false},
    {"Vr. Aberto", "VALOR_ABERTO", 52, true, false},
    {"Vr. Atualizado", "VALOR_ATUALIZADO", 54, true, false},
    {"Vr.Pago", "VALOR_PAGO", 50, true, false},
};
// Zero-based index into kColunas of the first amount, "Vr. Original"; a column put before it must
// raise this number.
constexpr int kPrimeiroValor = 7;
constexpr double kEspaco = 3;

}  // namespace

RelatorioTitulosPagar::RelatorioTitulosPagar(plat::DataSet& titulos)
    : frame::RelatorioListagemTitulos(titulos, QStringLiteral("Listagem de Títulos a Pagar"),
                                      kColunas, kPrimeiroValor, kEspaco) {
    ppPagFor = &caixa(*ppHeaderBand, QStringLiteral("ppPagFor"), QStringLiteral("PagFor"), 340, 24);
}

}  // namespace payables
