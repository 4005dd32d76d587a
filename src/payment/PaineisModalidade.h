#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace plat {
class DataSet;
}

namespace payment {

// What a paying bank's tab shows for a row's modality code: the sub-tab made
// visible and active (the others hidden), the favoured name and document,
// the tax panels shown (every other tax panel hidden), captions and the
// values the code forces into the row. An unset optional leaves that part
// of the tab as an earlier code left it.
struct VisaoModalidade {
    QString subAba;                  // empty: no sub-tab chosen
    QStringList tambem;              // further sub-tabs shown beside it
    bool escondeSubPaginas = false;  // the bank's sub-page control hidden
    bool soEla = true;               // false: the other sub-tabs keep their state
    std::optional<bool> favorecido;  // name
    std::optional<bool> documento;   // person type and CNPJ/CPF
    std::optional<QStringList> paineisTributo;
    QString rotuloExercicio;
    QString legenda;                                   // the chosen sub-tab's caption
    std::vector<std::pair<QString, QString>> valores;  // column, value ("" clears)
    bool refazGrade = false;                           // the slip review rebuilt
    QString modoArrecadacao;                           // "B" or "L" for the utility sub-tab
    std::optional<bool> pagador;                       // Itaú payer panel
    std::optional<bool> observacao;                    // Santander observation panel
    // Controls enabled or disabled by the code: a control's name, or
    // "group=value" for the one button of a choice that writes that value.
    std::vector<std::pair<QString, bool>> habilita;
    std::vector<std::pair<QString, bool>> mostra;  // controls shown or hidden by name
};

// The tax panel roles, as the panels' names begin.
inline const QStringList kPaineisTributo = {QStringLiteral("pnlFGTS"),
                                            QStringLiteral("pnlDataExercicio"),
                                            QStringLiteral("pnlParcelaTributo"),
                                            QStringLiteral("pnlReceitaTributo"),
                                            QStringLiteral("pnlValorOutrasEntidades"),
                                            QStringLiteral("pnlIeTributo"),
                                            QStringLiteral("pnlDividaAtivaTributo"),
                                            QStringLiteral("pnlTipoServicoTributo")};

struct SituacaoLinha {
    int banco = 0;
    bool cnab240 = false;  // Bradesco's layout
    QString codigo;        // MODALIDADE_PAGAMENTO
    int pagamentoFgts = 0;
    bool novo = false;                                 // the row is being inserted
    bool editando = false;                             // in edit or insert
    QString leiauteArrecadacao = QStringLiteral("B");  // the utility sub-tab's layout
    QString legendaLista;             // the Santander list's text, else the row's description
    bool favorecidoNoTitulo = false;  // the title names a favoured party
    int bancoFornecedor = 0;          // CODIGO_BANCO_FORNECEDOR, 0 when empty
};

// The view of a code on its bank's tab; an unknown code keeps the tab.
VisaoModalidade VisaoDaModalidade(const SituacaoLinha& s);

// "Found within": the code is part of the list's text ("30, 31").
bool CodigoEmTexto(const QString& codigo, const char* lista);

// The defaults and clearing of a new Banrisul, Safra, Sofisa or Sicoob row
// for its code. Returns the new value of the bank's remembered code (empty
// when it stays). Does nothing unless the row is being inserted.
QString PreparaCamposNovaLinha(int banco, const QString& codigo, const QString& anterior,
                               plat::DataSet& linha);

}  // namespace payment
