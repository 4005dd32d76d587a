/*
 * Switches a supplier's purchase block on and off and lists its block history and occurrence
 * notes. The block has no flag of its own here: UltimoTipo reads the newest history row, and both
 * the button caption and the type of the next row follow from it. Abre rereads both lists for the
 * current supplier code and then sets the caption. History rows are inserted directly by the
 * button, while notes go through cached updates and a separate edit form.
 */
#include "roles/U_Entidade2_Fornecedor_Bloqueio.h"

#include <QDate>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Error.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "roles/TelaPapel.h"
#include "roles/U_Entidade2_Fornecedor_Fornecimento.h"
#include "roles/U_Entidade2_Fornecedor_Ocorrencia.h"
#include "ui/Buttons.h"
#include "ui/DBGrid.h"
#include "ui/Dialogs.h"

namespace roles {

namespace {

// The captions name what the next click will do, not the present state. The ampersand stands
// before the letter b in both, so the shortcut letter stays the same.
const QString kBloquear = QStringLiteral("&Bloquear Compra");
const QString kDesbloquear = QStringLiteral("Des&bloquear Compra");

// Keeps a missing code as null; converting it directly would give 0, which a query would take for
// a real code.
plat::Value codigoDaAba(const FornecedorDaAba& f) {
    const QVariant c = f.CodigoFornecedor();
    return c.isNull() ? plat::Value() : plat::Value(c.toLongLong());
}

// The close makes the new parameter take effect on open. With a null code the SQL comparison
// matches no row, so the list opens empty.
void reabreBloqueio(plat::Query& q, const plat::Value& codigo) {
    q.close();
    q.paramByName(QStringLiteral("CODIGO_FORNECEDOR")).setValue(codigo);
    q.open();
}

}  // namespace

AbaBloqueioFornecedor::AbaBloqueioFornecedor(plat::SpeedButton* botao, QWidget* abaHistorico,
                                             QWidget* abaOcorrencia, FornecedorDaAba& fornecedor)
    : botaoBloqueio_(botao), fornecedor_(fornecedor), dono_(abaHistorico->window()) {
    qryHistoricoBloqueio.setName(QStringLiteral("qryHistoricoBloqueio"));
    // Sorted by ascending sequence, so the row that decides the current state is the last one
    // listed. A TIPO other than 'B' is shown as "Desbloqueado".
    qryHistoricoBloqueio.sql().setText(
        QStringLiteral("SELECT H.SEQUENCIAL_HISTORICO_BLOQUEIO, H.DATA, H.MOTIVO, H.TIPO,\n"
                       "       CASE WHEN H.TIPO = 'B' THEN 'Bloqueado' ELSE 'Desbloqueado' END AS "
                       "DESCRICAO_TIPO,\n"
                       "       H.USUARIO\n"
                       "  FROM TALDA_MAT.HISTORICO_BLOQUEIO_FORNECEDOR H\n"
                       " WHERE H.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n"
                       " ORDER BY H.SEQUENCIAL_HISTORICO_BLOQUEIO"));
    qryOcorrencia.setName(QStringLiteral("qryOcorrencia"));
    // novaOcorrencia stores a date without a time, so notes of one day tie on DATA_CRIACAO; the
    // descending id then puts the newest first.
    qryOcorrencia.sql().setText(QStringLiteral(
        "SELECT O.ID_OCORRENCIA_FORNECEDOR, O.CODIGO_FORNECEDOR, O.USUARIO, O.DATA_CRIACAO,\n"
        "       O.USUARIO_LEITURA, O.DATA_LEITURA, O.HISTORICO\n"
        "  FROM TALDA_MAT.OCORRENCIA_FORNECEDOR O\n"
        " WHERE O.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n"
        " ORDER BY O.DATA_CRIACAO DESC, O.ID_OCORRENCIA_FORNECEDOR DESC"));
    updOcorrencia.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_MAT.OCORRENCIA_FORNECEDOR (ID_OCORRENCIA_FORNECEDOR, "
        "CODIGO_FORNECEDOR,\n"
        "  USUARIO, DATA_CRIACAO, USUARIO_LEITURA, DATA_LEITURA, HISTORICO)\n"
        "VALUES (:ID_OCORRENCIA_FORNECEDOR, :CODIGO_FORNECEDOR, :USUARIO, :DATA_CRIACAO,\n"
        "  :USUARIO_LEITURA, :DATA_LEITURA, :HISTORICO)"));
    // The supplier code is left out of the SET list, so a note stays with the supplier it was
    // written for.
    updOcorrencia.modifySql().setText(
        QStringLiteral("UPDATE TALDA_MAT.OCORRENCIA_FORNECEDOR\n"
                       "   SET USUARIO = :USUARIO, DATA_CRIACAO = :DATA_CRIACAO,\n"
                       "       USUARIO_LEITURA = :USUARIO_LEITURA, DATA_LEITURA = :DATA_LEITURA,\n"
                       "       HISTORICO = :HISTORICO\n"
                       " WHERE ID_OCORRENCIA_FORNECEDOR = :OLD_ID_OCORRENCIA_FORNECEDOR"));
    updOcorrencia.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_MAT.OCORRENCIA_FORNECEDOR\n"
                       " WHERE ID_OCORRENCIA_FORNECEDOR = :OLD_ID_OCORRENCIA_FORNECEDOR"));
    qryOcorrencia.setCachedUpdates(true);
    qryOcorrencia.setUpdateObject(&updOcorrencia);
    // The new note gets its key, supplier, user and date before the form shows it.
    qryOcorrencia.afterInsert = [this](plat::DataSet&) { novaOcorrencia(); };
    MostraErroGravacao(qryOcorrencia);
    botaoBloqueio_->onClick = [this](QWidget&) { B_BloquearCompraClick(); };
    montaHistorico(abaHistorico);
    montaOcorrencia(abaOcorrencia);
}

void AbaBloqueioFornecedor::montaHistorico(QWidget* pagina) {
    auto* coluna = new QVBoxLayout(pagina);
    dbgHistoricoBloqueio = new plat::DBGrid(QStringLiteral("dbgHistoricoBloqueio"), pagina);
    dbgHistoricoBloqueio->setColumns(
        {{QStringLiteral("DATA"), QStringLiteral("Data"), 120},
         {QStringLiteral("MOTIVO"), QStringLiteral("Motivo"), 300},
         {QStringLiteral("DESCRICAO_TIPO"), QStringLiteral("Tipo"), 100},
         {QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 100}});
    // This tab has no buttons of its own: new history rows come from B_BloquearCompraClick.
    dbgHistoricoBloqueio->setReadOnly(true);
    dbgHistoricoBloqueio->setDataSource(&dsHistoricoBloqueio);
    coluna->addWidget(dbgHistoricoBloqueio, 1);
}

void AbaBloqueioFornecedor::montaOcorrencia(QWidget* pagina) {
    auto* coluna = new QVBoxLayout(pagina);
    dbgOcorrencia = new plat::DBGrid(QStringLiteral("dbgOcorrencia"), pagina);
    dbgOcorrencia->setColumns(
        {{QStringLiteral("ID_OCORRENCIA_FORNECEDOR"), QStringLiteral("Número"), 70},
         {QStringLiteral("USUARIO"), QStringLiteral("Criação"), 100},
         {QStringLiteral("DATA_CRIACAO"), QStringLiteral("Data"), 90},
         {QStringLiteral("USUARIO_LEITURA"), QStringLiteral("Baixado"), 100},
         {QStringLiteral("DATA_LEITURA"), QStringLiteral("Data"), 90}});
    dbgOcorrencia->setReadOnly(true);
    dbgOcorrencia->setDataSource(&dsOcorrencia);
    coluna->addWidget(dbgOcorrencia, 1);
    auto* botoes = new QHBoxLayout;
    coluna->addLayout(botoes);
    // The returned struct is local; its three button pointers are copied to the members below so
    // that they can be reached after this method ends.
    const BotoesSatelite b = MontaBotoesSatelite(
        pagina, botoes, dbgOcorrencia, QStringLiteral("Ocorrencia"),
        [this](OperacaoSatelite o) { OcorrenciaClick(o); }, true);
    btnAdicionaOcorrencia = b.adiciona;
    btnModificaOcorrencia = b.modifica;
    btnExcluiOcorrencia = b.exclui;
}

void AbaBloqueioFornecedor::Abre() {
    // Read once, so both lists are certain to use the same code.
    const plat::Value codigo = codigoDaAba(fornecedor_);
    reabreBloqueio(qryHistoricoBloqueio, codigo);
    reabreBloqueio(qryOcorrencia, codigo);
    ajustaLegenda();
}

void AbaBloqueioFornecedor::Fecha() {
    qryHistoricoBloqueio.close();
    qryOcorrencia.close();
}

// Asks the table rather than the loaded list, so the answer holds while the list is closed or out
// of date. An empty string means no code or no history yet.
QString AbaBloqueioFornecedor::UltimoTipo() const {
    const plat::Value codigo = codigoDaAba(fornecedor_);
    if (codigo.isNull())
        return {};
    plat::Query q;
    // The highest sequence wins: with row 5 as "B" and row 8 as "D", the result is "D".
    q.sql().setText(
        QStringLiteral("SELECT H.TIPO FROM TALDA_MAT.HISTORICO_BLOQUEIO_FORNECEDOR H\n"
                       " WHERE H.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n"
                       " ORDER BY H.SEQUENCIAL_HISTORICO_BLOQUEIO DESC LIMIT 1"));
    q.paramByName(QStringLiteral("CODIGO_FORNECEDOR")).setValue(codigo);
    q.open();
    return q.isEmpty() ? QString() : q.field(0).asString();
}

void AbaBloqueioFornecedor::ajustaLegenda() {
    // Anything but "B", including the empty result for a supplier without history, offers the
    // block.
    botaoBloqueio_->setText(UltimoTipo() == QLatin1String("B") ? kDesbloquear : kBloquear);
}

// A supplier not stored yet is stored first, so the block names its code.
void AbaBloqueioFornecedor::B_BloquearCompraClick() {
    // The reason is asked before anything is stored, so cancelling the question leaves supplier
    // and history untouched.
    QString motivo;
    if (!plat::Dialogs::current().inputQuery(QStringLiteral("Motivo"), QStringLiteral("Motivo: "),
                                             motivo))
        return;
    if (!fornecedor_.GravaAntesDoSatelite())
        return;
    // Read only after the supplier was stored, because a new supplier may have had no code before
    // that.
    const plat::Value codigo = codigoDaAba(fornecedor_);
    if (codigo.isNull())
        return;
    // Sequence, date and user are shown in the history list but not supplied by this INSERT, so
    // they have to come from the database.
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "INSERT INTO TALDA_MAT.HISTORICO_BLOQUEIO_FORNECEDOR (CODIGO_FORNECEDOR, MOTIVO, TIPO)\n"
        "VALUES (:CODIGO_FORNECEDOR, :MOTIVO, :TIPO)"));
    q.paramByName(QStringLiteral("CODIGO_FORNECEDOR")).setValue(codigo);
    q.paramByName(QStringLiteral("MOTIVO")).setValue(motivo);
    // Writes the opposite of the newest row: after "B" comes "D", after "D" or no history comes
    // "B". The type is worked out before execSql, since afterwards UltimoTipo would see the new
    // row.
    q.paramByName(QStringLiteral("TIPO"))
        .setValue(UltimoTipo() == QLatin1String("B") ? QStringLiteral("D") : QStringLiteral("B"));
    q.execSql();
    // Caption and list are refreshed after the insert because both read the table and must find
    // the new row.
    ajustaLegenda();
    reabreBloqueio(qryHistoricoBloqueio, codigo);
}

void AbaBloqueioFornecedor::novaOcorrencia() {
    // The key is taken at insert, so a cancelled note uses up a number.
    Campo(qryOcorrencia, "ID_OCORRENCIA_FORNECEDOR")
        .setValue(plat::Value(
            frame::NextSequenceValue(QStringLiteral("TALDA_MAT.SQ_OCORRENCIA_FORNECEDOR"))));
    // The code is read at this moment and may differ from the one the list was opened with;
    // garanteOcorrencias brings the two together beforehand.
    Campo(qryOcorrencia, "CODIGO_FORNECEDOR").setValue(codigoDaAba(fornecedor_));
    Campo(qryOcorrencia, "USUARIO").setValue(frame::CurrentDbUser());
    Campo(qryOcorrencia, "DATA_CRIACAO").setValue(plat::Value(QDate::currentDate()));
}

void AbaBloqueioFornecedor::garanteOcorrencias() {
    const plat::Value codigo = codigoDaAba(fornecedor_);
    // The parameter shows which supplier the list was read for. A list opened with a null code is
    // reread once the supplier is stored and has, say, code 120; with equal codes the list keeps
    // its current row.
    if (!qryOcorrencia.active() ||
        qryOcorrencia.paramByName(QStringLiteral("CODIGO_FORNECEDOR")).value() != codigo)
        reabreBloqueio(qryOcorrencia, codigo);
}

void AbaBloqueioFornecedor::OcorrenciaClick(OperacaoSatelite operacao) {
    // The form edits qryOcorrencia itself, so a note inserted there gets its first values from
    // novaOcorrencia.
    EditaSatelite<TF_Entidade2_Fornecedor_Ocorrencia>(
        fornecedor_, dono_, qryOcorrencia, &dsOcorrencia, [this] { garanteOcorrencias(); },
        operacao);
}

}  // namespace roles
