/*
 * Shows one entity's bank accounts in a read-only grid and prepares every write to them. The
 * constructor builds the SELECT, INSERT and UPDATE from one column list and hooks the dataset's
 * events. Abre binds the open entity's key and reads the list, while ContaClick hands the same
 * dataset to the edit form, opening it first if it is closed. An insert therefore passes through
 * novaConta for its defaults, and a post passes through antesDeGravar, which refreshes the display
 * columns and refuses a row by throwing.
 */
#include "roles/U_Entidade2_Fornecedor_Banco.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Error.h"
#include "frame/U_TALDA.h"
#include "roles/TelaPapel.h"
#include "roles/U_Entidade2_Fornecedor_ContasBancarias.h"
#include "ui/DBGrid.h"
#include "ui/Dialogs.h"

namespace roles {

namespace {

// The stored columns, shared by the SELECT, the INSERT and the UPDATE, so a column added here
// reaches all three. Joined or computed columns such as NOME_BANCO stay out, because they must not
// be written back to the account table.
const QStringList kColunasConta = {"ID_CONTA_CORRENTE_ENTIDADE",
                                   "ID_ENTIDADE",
                                   "CODIGO_BANCO",
                                   "AGENCIA",
                                   "DIGITO_AGENCIA",
                                   "CONTA",
                                   "DIGITO_CONTA",
                                   "TIPO_CONTA",
                                   "ATIVA",
                                   "NOME",
                                   "CNPJ_CPF_FAVORECIDO",
                                   "TIPO_PESSOA_FAVORECIDO",
                                   "ID_ENTIDADE_FAVORECIDO",
                                   "BENEFICIARIO_TERCEIRO"};

// Does not return: the throw leaves the beforePost handler, so the row is not posted and callers
// need no return after it.
[[noreturn]] void recusaConta(const QString& texto) {
    plat::messageDlg(texto, plat::MsgType::Warning, plat::Btn::Ok);
    throw plat::SilentAbort();
}

}  // namespace

// The page's top-level window is kept as dono_ and later handed to the edit form, so the page must
// already sit in its window when this runs.
AbaContasBancarias::AbaContasBancarias(QWidget* pagina, FornecedorDaAba& fornecedor)
    : fornecedor_(fornecedor), dono_(pagina->window()) {
    qryContaBancaria.setName(QStringLiteral("qryContaBancaria"));
    QStringList lista;
    // The prefix is needed because joined tables carry the same names: ID_ENTIDADE exists in C, E
    // and F, and NOME in both C and B. CONTA, for example, becomes C.CONTA.
    for (const QString& c : kColunasConta)
        lista << QStringLiteral("C.") + c;
    // An account without a known bank is listed all the same: hiding it
    // would look like a lost account.
    qryContaBancaria.sql().setText(
        QStringLiteral(
            "SELECT %1,\n"
            "       B.NOME AS NOME_BANCO,\n"
            "       CASE WHEN C.ATIVA = 1 THEN 'Sim' ELSE 'Não' END AS DESCRICAO_ATIVA,\n"
            "       CASE WHEN C.TIPO_CONTA = 1 THEN 'Corrente' ELSE 'Poupança' END\n"
            "         AS DESCRICAO_TIPO_CONTA,\n"
            "       F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL AS RAZAO_FAVORECIDO\n"
            "  FROM TALDA_FIN.CONTA_CORRENTE_ENTIDADE C\n"
            "  LEFT JOIN TALDA_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO\n"
            "  LEFT JOIN TALDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE_FAVORECIDO\n"
            "  LEFT JOIN TALDA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = E.ID_ENTIDADE\n"
            " WHERE C.ID_ENTIDADE = :ID_ENTIDADE\n"
            " ORDER BY C.ATIVA DESC, C.ID_CONTA_CORRENTE_ENTIDADE DESC")
            .arg(lista.join(QStringLiteral(", "))));
    // Both lists come from one loop, so names and parameters keep the same order. CONTA gives
    // ":CONTA" for VALUES and "CONTA = :CONTA" for SET.
    QStringList valores, pares;
    for (const QString& c : kColunasConta) {
        valores << QLatin1Char(':') + c;
        pares << c + QStringLiteral(" = :") + c;
    }
    updContaBancaria.insertSql().setText(
        QStringLiteral("INSERT INTO TALDA_FIN.CONTA_CORRENTE_ENTIDADE (%1)\nVALUES (%2)")
            .arg(kColunasConta.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))));
    // The key is itself among the SET columns, so the WHERE uses the :OLD_ value to find the row
    // as it was read.
    updContaBancaria.modifySql().setText(
        QStringLiteral("UPDATE TALDA_FIN.CONTA_CORRENTE_ENTIDADE\n   SET %1\n"
                       " WHERE ID_CONTA_CORRENTE_ENTIDADE = :OLD_ID_CONTA_CORRENTE_ENTIDADE")
            .arg(pares.join(QStringLiteral(",\n       "))));
    updContaBancaria.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_FIN.CONTA_CORRENTE_ENTIDADE\n"
                       " WHERE ID_CONTA_CORRENTE_ENTIDADE = :OLD_ID_CONTA_CORRENTE_ENTIDADE"));
    qryContaBancaria.setCachedUpdates(true);
    qryContaBancaria.setUpdateObject(&updContaBancaria);
    // The handlers capture this, so a copied object would leave them acting on the first one; the
    // class forbids copying.
    qryContaBancaria.afterInsert = [this](plat::DataSet&) { novaConta(); };
    qryContaBancaria.beforePost = [this](plat::DataSet&) { antesDeGravar(); };
    MostraErroGravacao(qryContaBancaria);

    auto* coluna = new QVBoxLayout(pagina);
    dbgContaBancaria = new plat::DBGrid(QStringLiteral("dbgContaBancaria"), pagina);
    dbgContaBancaria->setColumns(
        {{QStringLiteral("CODIGO_BANCO"), QStringLiteral("Banco"), 50},
         {QStringLiteral("NOME_BANCO"), QStringLiteral("Descrição"), 150},
         {QStringLiteral("AGENCIA"), QStringLiteral("Agência"), 60},
         {QStringLiteral("DIGITO_AGENCIA"), QStringLiteral("DV"), 30},
         {QStringLiteral("CONTA"), QStringLiteral("Conta"), 90},
         {QStringLiteral("DIGITO_CONTA"), QStringLiteral("DV"), 30},
         {QStringLiteral("DESCRICAO_TIPO_CONTA"), QStringLiteral("Tipo"), 80},
         {QStringLiteral("DESCRICAO_ATIVA"), QStringLiteral("Ativa"), 50},
         {QStringLiteral("NOME"), QStringLiteral("Favorecido"), 180}});
    // Changes are made through the buttons and the edit form, not in the cells.
    dbgContaBancaria->setReadOnly(true);
    dbgContaBancaria->setDataSource(&dsContaBancaria);
    // An inactive account reads as set aside: italic, light on dark grey.
    dbgContaBancaria->onCellStyle = [this](int linha, const plat::GridColumn&,
                                           plat::CellStyle& estilo) {
        // ATIVA is not a grid column, so it is read from the dataset by row number rather than
        // from the cell being painted. Without the field the cell keeps the style it came with.
        const plat::Field* campo = qryContaBancaria.findField(QStringLiteral("ATIVA"));
        if (!campo)
            return;
        const plat::Value ativa = qryContaBancaria.valueAt(linha, campo->index());
        // Only a stored 0 marks the row as inactive; 1 and NULL are both painted as normal.
        const bool inativa = !ativa.isNull() && ativa.toInt() == 0;
        estilo.background = inativa ? QColor(Qt::darkGray) : QColor(Qt::white);
        estilo.foreground = inativa ? QColor(Qt::white) : QColor(Qt::black);
        estilo.font.setItalic(inativa);
        estilo.fontSet = inativa;
    };
    coluna->addWidget(dbgContaBancaria, 1);
    auto* linha = new QHBoxLayout;
    coluna->addLayout(linha);
    botoes = MontaBotoesSatelite(pagina, linha, dbgContaBancaria, QStringLiteral("ContaBancaria"),
                                 [this](OperacaoSatelite o) { ContaClick(o); });
}

// Reads the key at each call, so a list reopened or a row inserted later follows the entity that
// is open then.
plat::Value AbaContasBancarias::entidade() const {
    return Campo(EntidadeAberta().qryEntidade, "ID_ENTIDADE").value();
}

void AbaContasBancarias::Abre() {
    // Closed first so that the new parameter value takes effect in a fresh read; calling Abre on
    // an open list thus rereads it.
    qryContaBancaria.close();
    qryContaBancaria.paramByName(QStringLiteral("ID_ENTIDADE")).setValue(entidade());
    qryContaBancaria.open();
}

void AbaContasBancarias::Fecha() {
    qryContaBancaria.close();
}

void AbaContasBancarias::garanteAberta() {
    // An open list is left as it is, with its current row. It is not compared with the open
    // entity, so a change of entity needs Abre or Fecha.
    if (!qryContaBancaria.active())
        Abre();
}

// The account starts as the party's own: its name, document and kind.
void AbaContasBancarias::novaConta() {
    plat::DataSet& q = qryContaBancaria;
    // The key is drawn at insert time, not at save, so a cancelled new account still uses up a
    // number.
    Campo(q, "ID_CONTA_CORRENTE_ENTIDADE")
        .setValue(plat::Value(
            frame::NextSequenceValue(QStringLiteral("TALDA_FIN.SQ_CONTA_CORRENTE_ENTIDADE"))));
    Campo(q, "ID_ENTIDADE").setValue(entidade());
    // The name is looked up by supplier code, while document and kind come from the open entity. A
    // null code converts to 0 here.
    Campo(q, "NOME").setValue(
        frame::LookupValue(QStringLiteral("TALDA_MAT.FORNECEDOR"), QStringLiteral("RAZAO_SOCIAL"),
                           QStringLiteral("CODIGO_FORNECEDOR"), {},
                           plat::Value(fornecedor_.CodigoFornecedor().toLongLong())));
    Campo(q, "ATIVA").setAsInteger(1);
    Campo(q, "TIPO_CONTA").setAsInteger(1);
    Campo(q, "CNPJ_CPF_FAVORECIDO")
        .setValue(Campo(EntidadeAberta().qryEntidade, "CPF_CNPJ").value());
    Campo(q, "TIPO_PESSOA_FAVORECIDO")
        .setValue(Campo(EntidadeAberta().qryEntidade, "TIPO_ENTIDADE").value());
    // With 0, the favoured-party check at the end of antesDeGravar does not apply until the flag
    // is set to 1.
    Campo(q, "BENEFICIARIO_TERCEIRO").setAsInteger(0);
}

void AbaContasBancarias::antesDeGravar() {
    plat::DataSet& q = qryContaBancaria;
    // These two texts come from CASE expressions in the SELECT, which are not recalculated on
    // edit, so they are set again for the grid. The mapping must match the SQL: ATIVA 1 gives
    // "Sim", 0 gives "Não".
    Campo(q, "DESCRICAO_ATIVA")
        .setAsString(Campo(q, "ATIVA").asInteger() == 1 ? QStringLiteral("Sim")
                                                        : QStringLiteral("Não"));
    Campo(q, "DESCRICAO_TIPO_CONTA")
        .setAsString(Campo(q, "TIPO_CONTA").asInteger() == 1 ? QStringLiteral("Corrente")
                                                             : QStringLiteral("Poupança"));
    plat::Field& favorecido = Campo(q, "ID_ENTIDADE_FAVORECIDO");
    const bool novo = q.state() == plat::DataSet::State::Insert;
    // The duplicate search runs only for a new row or a changed favoured party. Changing 10 to 12
    // triggers it; editing the branch while 10 stays does not.
    if (!favorecido.isNull() && (novo || favorecido.value() != favorecido.oldValue())) {
        plat::Query outra;
        // The row's own key is excluded, so an account cannot clash with itself. The count reads
        // the table, and one other account of this entity for the same favoured party is enough to
        // refuse.
        outra.sql().setText(QStringLiteral(
            "SELECT COUNT(*) FROM TALDA_FIN.CONTA_CORRENTE_ENTIDADE\n"
            " WHERE ID_ENTIDADE = :ID_ENTIDADE AND ID_ENTIDADE_FAVORECIDO = :FAVORECIDO\n"
            "   AND ID_CONTA_CORRENTE_ENTIDADE <> :ID"));
        outra.paramByName(QStringLiteral("ID_ENTIDADE")).setValue(Campo(q, "ID_ENTIDADE").value());
        outra.paramByName(QStringLiteral("FAVORECIDO")).setValue(favorecido.value());
        outra.paramByName(QStringLiteral("ID"))
            .setValue(Campo(q, "ID_CONTA_CORRENTE_ENTIDADE").value());
        outra.open();
        if (outra.field(0).asInteger() > 0)
            recusaConta(QStringLiteral("Atenção! Favorecido já cadastrado para essa Entidade."));
    }
    // CODIGO_FORNECEDOR is reached through the favoured entity in the SELECT's joins; a
    // third-party account where it is 0 has no favoured supplier chosen.
    if (Campo(q, "BENEFICIARIO_TERCEIRO").asInteger() == 1 &&
        Campo(q, "CODIGO_FORNECEDOR").asInteger() == 0)
        recusaConta(QStringLiteral("Atenção! É Necessário informar o Favorecido!"));
}

// The form works on this very dataset, so an insert or post made there fires novaConta and
// antesDeGravar here.
void AbaContasBancarias::ContaClick(OperacaoSatelite operacao) {
    EditaSatelite<TF_Entidade2_Fornecedor_ContasBancarias>(
        fornecedor_, dono_, qryContaBancaria, &dsContaBancaria, [this] { garanteAberta(); },
        operacao);
}

}  // namespace roles
