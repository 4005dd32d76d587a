/*
 * Holds a purpose list and turns any such list of code and caption pairs into a radio group bound
 * to a data field.
 */
#include "payment/OpcoesModalidade.h"

#include <QStringList>

#include "ui/DataControls.h"

namespace payment {

// The codes skip from "13" to "16", so a choice's position is not its code.
const Opcoes kFinalidadeBradesco240 = {
    {"01", "Crédito em Conta"},
    {"02", "Pagamento de Aluguel/Condomínio"},
    {"03", "Pagamento de Duplicata/Títulos"},
    {"04", "Pagamento de Dividendos"},
    {"05", "Pagamento de Mensalidade Escolar"},
    {"06", "Pagamento de Salários"},
    {"07", "Pagamento a Fornecedores"},
    {"08", "Operações de Câmbios/Fundos/Bolsa de Valores"},
    {"09", "Repasse de Arrecadação/Pagamento de Tributos"},
    {"10", "Transferência Internacional em Real"},
    {"11", "DOC para Poupança"},
    {"12", "DOC para Depósito Judicial"},
    {"13", "Outros"},
    {"16", "Pagamento de bolsa auxílio"},
    {"17", "Remuneração à cooperado"},
    {"18", "Pagamento de honorários"},
    {"19", "Pagamento de prebenda (Remuneração a padres e sacerdotes)"}};

plat::DBRadioGroup* CriaEscolha(const char* nome, const char* legenda, const Opcoes& opcoes,
                                plat::DataSource* ds, const char* coluna, QWidget* onde,
                                int colunas) {
    auto* g = new plat::DBRadioGroup(QString::fromLatin1(nome), QString::fromUtf8(legenda), onde);
    // Filled in step, so that the caption at one index belongs to the stored code at the same
    // index of `valores`.
    QStringList itens, valores;
    for (const auto& [valor, texto] : opcoes) {
        valores << QString::fromLatin1(valor);
        itens << QString::fromUtf8(texto);
    }
    // Three choices give three columns, hence one row; the 17 Bradesco purposes give two columns.
    if (colunas == 0)
        colunas = itens.size() > 4 ? 2 : int(itens.size());
    g->setItems(itens, colunas);
    g->values = valores;
    g->setDataField(ds, QString::fromLatin1(coluna));
    return g;
}

}  // namespace payment
