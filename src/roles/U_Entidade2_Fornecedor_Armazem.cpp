/*
 * Keeps the list of one supplier's warehouses, shows it in a read-only grid and hands each button
 * action to the detail window. The constructor prepares the query, its write statements and the
 * controls but opens nothing; Abre loads the rows for the supplier's current code. Before an
 * action the list is checked against that code and reloaded if it belongs to another. New rows get
 * their key and supplier in novoArmazem, before the user sees them.
 */
#include "roles/U_Entidade2_Fornecedor_Armazem.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "frame/U_TALDA.h"
#include "roles/TelaPapel.h"
#include "roles/U_Entidade2_FornecedorArmazemDetalhe.h"
#include "ui/DBGrid.h"

namespace roles {

namespace {

// The columns written to ARMAZEM; both write statements are built from this list. Each name is
// also a parameter name, so it must appear in the SELECT as well. RAZAO_SOCIAL is left out because
// it comes from the joined supplier table.
const QStringList kColunasArmazem = {"ID_ARMAZEM",
                                     "CODIGO_FORNECEDOR",
                                     "NOME",
                                     "ENDERECO",
                                     "BAIRRO",
                                     "CEP",
                                     "CIDADE",
                                     "ESTADO",
                                     "FONE",
                                     "OBSERVACAO",
                                     "CAPACIDADE_ARMAZENAMENTO",
                                     "UNIDADE_MEDIDA"};

// The null test matters: a null QVariant converts to 0, which would turn "not stored yet" into a
// search for supplier 0.
plat::Value codigoArmazem(const FornecedorDaAba& f) {
    const QVariant c = f.CodigoFornecedor();
    return c.isNull() ? plat::Value() : plat::Value(c.toLongLong());
}

}  // namespace

// The page must already sit in its window, since the owner for the detail window is taken here,
// and must have no layout yet. The supplier is kept by reference and has to outlive the tab.
AbaArmazemFornecedor::AbaArmazemFornecedor(QWidget* pagina, FornecedorDaAba& fornecedor)
    : fornecedor_(fornecedor), dono_(pagina->window()) {
    qryArmazem.setName(QStringLiteral("qryArmazem"));
    qryArmazem.sql().setText(QStringLiteral(
        "SELECT A.ID_ARMAZEM, A.CODIGO_FORNECEDOR, A.NOME, A.ENDERECO, A.BAIRRO, A.CEP,\n"
        "       A.CIDADE, A.ESTADO, A.FONE, A.OBSERVACAO, A.CAPACIDADE_ARMAZENAMENTO,\n"
        "       A.UNIDADE_MEDIDA, F.RAZAO_SOCIAL\n"
        "  FROM TALDA_MAT.ARMAZEM A\n"
        "  JOIN TALDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = A.CODIGO_FORNECEDOR\n"
        " WHERE A.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n"
        " ORDER BY A.ID_ARMAZEM"));
    // The 12 columns give 12 insert values, ":ID_ARMAZEM, :CODIGO_FORNECEDOR, ...", but only 11
    // pairs such as "NOME = :NOME": an update never changes the key it finds the row by.
    QStringList valores, pares;
    for (const QString& c : kColunasArmazem) {
        valores << QLatin1Char(':') + c;
        if (c != QLatin1String("ID_ARMAZEM"))
            pares << c + QStringLiteral(" = :") + c;
    }
    updArmazem.insertSql().setText(
        QStringLiteral("INSERT INTO TALDA_MAT.ARMAZEM (%1)\nVALUES (%2)")
            .arg(kColunasArmazem.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))));
    updArmazem.modifySql().setText(
        QStringLiteral("UPDATE TALDA_MAT.ARMAZEM\n   SET %1\n WHERE ID_ARMAZEM = :OLD_ID_ARMAZEM")
            .arg(pares.join(QStringLiteral(",\n       "))));
    updArmazem.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_MAT.ARMAZEM WHERE ID_ARMAZEM = :OLD_ID_ARMAZEM"));
    qryArmazem.setCachedUpdates(true);
    // The query joins two tables, so its changes are written through these statements, which touch
    // ARMAZEM alone.
    qryArmazem.setUpdateObject(&updArmazem);
    qryArmazem.afterInsert = [this](plat::DataSet&) { novoArmazem(); };
    MostraErroGravacao(qryArmazem);

    auto* coluna = new QVBoxLayout(pagina);
    dbgArmazem = new plat::DBGrid(QStringLiteral("dbgArmazem"), pagina);
    dbgArmazem->setColumns(
        {{QStringLiteral("NOME"), QStringLiteral("Nome"), 160},
         {QStringLiteral("ENDERECO"), QStringLiteral("Endereço"), 160},
         {QStringLiteral("BAIRRO"), QStringLiteral("Bairro"), 100},
         {QStringLiteral("CIDADE"), QStringLiteral("Cidade"), 110},
         {QStringLiteral("ESTADO"), QStringLiteral("UF"), 30},
         {QStringLiteral("CEP"), QStringLiteral("CEP"), 70},
         {QStringLiteral("UNIDADE_MEDIDA"), QStringLiteral("Unidade Medida"), 60},
         {QStringLiteral("CAPACIDADE_ARMAZENAMENTO"), QStringLiteral("Capacidade"), 80},
         {QStringLiteral("OBSERVACAO"), QStringLiteral("Observação"), 160}});
    dbgArmazem->setReadOnly(true);
    dbgArmazem->setDataSource(&dsArmazem);
    coluna->addWidget(dbgArmazem, 1);
    auto* linha = new QHBoxLayout;
    coluna->addLayout(linha);
    botoes = MontaBotoesSatelite(pagina, linha, dbgArmazem, QStringLiteral("Armazem"),
                                 [this](OperacaoSatelite o) { ArmazemClick(o); });
}

void AbaArmazemFornecedor::Abre() {
    // Closed first so that the rows are fetched again under the new code. With a null code the
    // comparison matches nothing and the list opens empty.
    qryArmazem.close();
    qryArmazem.paramByName(QStringLiteral("CODIGO_FORNECEDOR"))
        .setValue(codigoArmazem(fornecedor_));
    qryArmazem.open();
}

void AbaArmazemFornecedor::Fecha() {
    qryArmazem.close();
}

// Example: the tab is opened before the supplier is stored, so the parameter is null; the first
// save gives code 57, the two differ and the list is reloaded. When they agree, the open list is
// left alone.
void AbaArmazemFornecedor::garanteAberta() {
    if (!qryArmazem.active() ||
        qryArmazem.paramByName(QStringLiteral("CODIGO_FORNECEDOR")).value() !=
            codigoArmazem(fornecedor_))
        Abre();
}

// A warehouse always belongs to the supplier on screen.
void AbaArmazemFornecedor::novoArmazem() {
    // The key is drawn at insert, not at save, so a cancelled insert leaves a gap in the
    // numbering.
    Campo(qryArmazem, "ID_ARMAZEM")
        .setValue(plat::Value(frame::NextSequenceValue(QStringLiteral("TALDA_MAT.SQ_ID_ARMAZEM"))));
    Campo(qryArmazem, "CODIGO_FORNECEDOR").setValue(codigoArmazem(fornecedor_));
}

// The reload is passed as a callback because storing the supplier first can change its code from
// null to a real one, and the list must match before a row is added.
void AbaArmazemFornecedor::ArmazemClick(OperacaoSatelite operacao) {
    EditaSatelite<TF_Entidade2_FornecedorArmazemDetalhe>(
        fornecedor_, dono_, qryArmazem, &dsArmazem, [this] { garanteAberta(); }, operacao);
}

}  // namespace roles
