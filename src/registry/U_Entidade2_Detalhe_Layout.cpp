/*
 * Builds the entity detail form in two steps: one gives each role query its SELECT and its write
 * statements, the other creates the widgets, binds them to the entity, e-mail and phone data
 * sources and connects their events. Role edits are cached in the datasets and reach the tables
 * through the UpdateSql object attached to each query. A role is known by its position, which the
 * radios, the check boxes and the named aliases share. The event lambdas mostly forward to methods
 * of the form. Listeners added at the end keep the save button and the role radios in step with
 * the dataset states.
 */
#include "registry/U_Entidade2_Detalhe.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Error.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Savepoint.h"
#include "frame/Rotinas.h"
#include "frame/U_TALDA.h"
#include "registry/CheckCPF_CGC.h"
#include "registry/U_CEP.h"
#include "registry/U_CepCadastro.h"
#include "registry/U_Entidade2_Cliente.h"
#include "registry/U_Entidade2_Cliente_EnderecoR.h"
#include "registry/U_Entidade2_Detalhe_Interno.h"
#include "registry/U_Historico_Entidade.h"
#include "registry/U_Login_Confirmacao.h"
#include "registry/U_SEFAZ.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

// The entity detail's widgets: the role boxes and the party's tabs.

namespace registry {

using namespace entidade_interno;

// Prepares the role queries without opening them. Each reads by :ID_ENTIDADE, and the adviser and
// farmer queries also need :ID_TIPO_ENTIDADE, so these parameters must be bound before a query is
// opened. Where a table's read and write lists are one variable, a column added there changes both
// sides at once.
void TF_Entidade2_Detalhe::montaPapeis() {
    // Common set-up of a role query. The query keeps the address of the UpdateSql it is given, so
    // that object has to live as long as the query uses it.
    const auto papel = [](plat::Query& q, const char* nome, const QString& sql,
                          plat::UpdateSql& u) {
        q.setName(QString::fromLatin1(nome));
        q.sql().setText(sql);
        // With cached updates a removed or edited row waits in the dataset until it is applied,
        // which is why apagaPapel follows its remove with GravaPendentes. Without the cache the
        // two UpdateSql texts that hold only a SQL comment would also come into play at once.
        q.setCachedUpdates(true);
        q.setUpdateObject(&u);
    };
    // The second half of the UNION supplies a row with key 0 when the relationship exists but the
    // adviser row does not. Entity 12 with only the relationship reads as (0, 12, 0); once it has
    // an adviser row, NOT EXISTS drops the zero row and the real one stands alone. apagaPapel
    // tests for that 0, so the value must not change here alone.
    papel(qryAssessorPecuario, "qryAssessorPecuario",
          QStringLiteral(
              "SELECT ID_ASSESSOR_PECUARIO, ID_ENTIDADE, ID_TIPO_COMISSAO\n"
              "  FROM TALDA_PEC.ASSESSOR_PECUARIO WHERE ID_ENTIDADE = :ID_ENTIDADE\n"
              "UNION\n"
              "SELECT 0, R.ID_ENTIDADE, 0 FROM TALDA_VEN.RELACIONAMENTO_ENTIDADE R\n"
              " WHERE R.ID_ENTIDADE = :ID_ENTIDADE AND R.ID_TIPO_ENTIDADE = :ID_TIPO_ENTIDADE\n"
              "   AND NOT EXISTS (SELECT 1 FROM TALDA_PEC.ASSESSOR_PECUARIO A\n"
              "                    WHERE A.ID_ENTIDADE = R.ID_ENTIDADE)"),
          usqlAssessorPecuario);
    const QStringList colAssessor = {QStringLiteral("ID_ASSESSOR_PECUARIO"),
                                     QStringLiteral("ID_ENTIDADE"),
                                     QStringLiteral("ID_TIPO_COMISSAO")};
    // The same list serves as both column arguments, key included. The condition names the :OLD_
    // value, so a row is looked up by the key it had when it was read, even if the edit changes
    // the key.
    escritaTabelaEntidade(usqlAssessorPecuario, QStringLiteral("talda_pec.assessor_pecuario"),
                          colAssessor, colAssessor,
                          QStringLiteral("ID_ASSESSOR_PECUARIO = :OLD_ID_ASSESSOR_PECUARIO"));

    // Reads the view V_CLIENTE, while the three statements below write the table
    // TALDA_FIN.CLIENTE. A change to a customer column therefore has to be checked against both
    // the view and the table.
    papel(qryCliente, "qryCliente",
          QStringLiteral("SELECT * FROM TALDA_FIN.V_CLIENTE WHERE ID_ENTIDADE = :ID_ENTIDADE "
                         "ORDER BY RAZAO_SOCIAL"),
          usqlCliente);
    // Columns that the update of a customer covers. CODIGO_CLIENTE, LIMITE_CREDITO, TIPO_TROCA and
    // ORIGEM are in the insert but not in this list, so an edit made through this query leaves
    // their stored values alone. The names are those of this table: it has NOME_FANTAZIA where the
    // supplier table has NOME_FANTASIA.
    const QStringList colCopiaCliente = {QStringLiteral("TIPO_PESSOA"),
                                         QStringLiteral("CGC"),
                                         QStringLiteral("INSCRICAO_ESTADUAL"),
                                         QStringLiteral("RAZAO_SOCIAL"),
                                         QStringLiteral("NOME_FANTAZIA"),
                                         QStringLiteral("CEP"),
                                         QStringLiteral("ENDERECO"),
                                         QStringLiteral("NUMERO"),
                                         QStringLiteral("BAIRRO"),
                                         QStringLiteral("CIDADE"),
                                         QStringLiteral("UF"),
                                         QStringLiteral("CAIXA_POSTAL"),
                                         QStringLiteral("E_MAIL"),
                                         QStringLiteral("FONE"),
                                         QStringLiteral("FAX"),
                                         QStringLiteral("CODIGO_CIDADE")};
    // Written by hand because three columns get a default when their parameter is null:
    // INSCRICAO_ESTADUAL becomes '0', LIMITE_CREDITO becomes 0 and ORIGEM becomes 'C'. The column
    // list and the VALUES list match by position, so a new column must go into the same place in
    // both.
    usqlCliente.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_FIN.CLIENTE (ID_ENTIDADE, CODIGO_CLIENTE, TIPO_PESSOA, CGC,\n"
        "  INSCRICAO_ESTADUAL, RAZAO_SOCIAL, NOME_FANTAZIA, CEP, ENDERECO, NUMERO, BAIRRO, "
        "CIDADE,\n"
        "  UF, CAIXA_POSTAL, E_MAIL, FONE, FAX, CODIGO_CIDADE, LIMITE_CREDITO, TIPO_TROCA, "
        "ORIGEM)\n"
        "VALUES (:ID_ENTIDADE, :CODIGO_CLIENTE, :TIPO_PESSOA, :CGC, NVL(:INSCRICAO_ESTADUAL, "
        "'0'),\n"
        "  :RAZAO_SOCIAL, :NOME_FANTAZIA, :CEP, :ENDERECO, :NUMERO, :BAIRRO, :CIDADE, :UF,\n"
        "  :CAIXA_POSTAL, :E_MAIL, :FONE, :FAX, :CODIGO_CIDADE, NVL(:LIMITE_CREDITO, 0),\n"
        "  :TIPO_TROCA, NVL(:ORIGEM, 'C'))"));
    usqlCliente.modifySql().setText(
        updateSqlEntidade(QStringLiteral("TALDA_FIN.CLIENTE"), colCopiaCliente,
                          QStringLiteral("ID_ENTIDADE = :OLD_ID_ENTIDADE")));
    usqlCliente.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_FIN.CLIENTE WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE"));
    // TIPO_TROCA has no NVL in the insert above, so a new row gets its starting value here.
    // Without this a row whose TIPO_TROCA was left alone would be inserted with null.
    qryCliente.onNewRecord = [](plat::DataSet& ds) {
        poeEntidade(ds, "TIPO_TROCA", QStringLiteral("ND"));
    };

    // This one list builds the SELECT and the write statements. ID_ENTIDADE has to stay first,
    // because the update list is made by cutting off the first element.
    const QStringList colFornecedor = {QStringLiteral("ID_ENTIDADE"),
                                       QStringLiteral("CODIGO_FORNECEDOR"),
                                       QStringLiteral("UF"),
                                       QStringLiteral("RAZAO_SOCIAL"),
                                       QStringLiteral("NOME_FANTASIA"),
                                       QStringLiteral("ENDERECO"),
                                       QStringLiteral("NUMERO"),
                                       QStringLiteral("BAIRRO"),
                                       QStringLiteral("CIDADE"),
                                       QStringLiteral("CEP"),
                                       QStringLiteral("CGC"),
                                       QStringLiteral("INSCRICAO_ESTADUAL"),
                                       QStringLiteral("FONE"),
                                       QStringLiteral("FAX"),
                                       QStringLiteral("CAIXA_POSTAL"),
                                       QStringLiteral("TIPO_PESSOA"),
                                       QStringLiteral("E_MAIL")};
    papel(qryFornecedor, "qryFornecedor",
          QStringLiteral("SELECT ") + colFornecedor.join(QStringLiteral(", ")) +
              QStringLiteral(" FROM TALDA_MAT.FORNECEDOR WHERE ID_ENTIDADE = :ID_ENTIDADE"),
          usqlFornecedor);
    // mid(1) leaves ID_ENTIDADE out of the update list, so 17 columns are handed over for the
    // insert and 16 for the update. An edit can then change the supplier's data but not the entity
    // it belongs to.
    escritaTabelaEntidade(usqlFornecedor, QStringLiteral("TALDA_MAT.FORNECEDOR"), colFornecedor,
                          colFornecedor.mid(1), QStringLiteral("ID_ENTIDADE = :OLD_ID_ENTIDADE"));

    // Employee and third party live in the same table, TALDA_RH.FUNCIONARIO, and differ only in
    // TIPO: 'PR' for the first and 'TR' for the second. The %1 in each text is filled with those
    // constants from the two calls below, so every statement stays within its own kind. Leaving
    // TIPO out of one of them would let one role change the other's rows.
    const auto pessoa = [&](plat::Query& q, const char* nome, plat::UpdateSql& u,
                            const char* tipo) {
        // A person can have several rows, one per employment. bbEditTipoEntidadeClick looks only
        // at the SITUACAO of the first row, so this ordering decides which employment it judges.
        papel(q, nome,
              QStringLiteral("SELECT ID_ENTIDADE, NOME, DATA_NASCIMENTO, DATA_DEMISSAO, SITUACAO\n"
                             "  FROM TALDA_RH.FUNCIONARIO WHERE ID_ENTIDADE = :ID_ENTIDADE AND "
                             "TIPO = '%1'\n ORDER BY DATA_DEMISSAO DESC")
                  .arg(QString::fromLatin1(tipo)),
              u);
        u.insertSql().setText(QStringLiteral("/* the role screen inserts its rows */"));
        // The condition has no key of a single row: it takes the entity and the TIPO. A person
        // with three 'PR' rows gets the new name and birth date in all three, which keeps the
        // employments of one person alike.
        u.modifySql().setText(
            QStringLiteral(
                "UPDATE TALDA_RH.FUNCIONARIO SET NOME = :NOME, DATA_NASCIMENTO = "
                ":DATA_NASCIMENTO\n WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE AND TIPO = '%1'")
                .arg(QString::fromLatin1(tipo)));
        // Rows with a DATA_DEMISSAO are kept, so past employments survive the removal of the role.
        // Of two rows, one dismissed and one not, only the second goes. apagaPapel runs this text
        // directly and binds :OLD_ID_ENTIDADE alone, so another parameter added here would have to
        // be bound there too.
        u.deleteSql().setText(
            QStringLiteral("DELETE FROM TALDA_RH.FUNCIONARIO WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE\n"
                           "   AND DATA_DEMISSAO IS NULL AND TIPO = '%1'")
                .arg(QString::fromLatin1(tipo)));
    };
    pessoa(qryFuncionario, "qryFuncionario", usqlFuncionario, "PR");
    pessoa(qryTerceiro, "qryTerceiro", usqlTerceiro, "TR");

    // The farmer role is read from the relationship table, not from PECUARISTA, so a row here says
    // that the entity has the role and not that a farmer record exists.
    papel(qryPecuarista, "qryPecuarista",
          QStringLiteral(
              "SELECT * FROM TALDA_VEN.RELACIONAMENTO_ENTIDADE\n"
              " WHERE ID_ENTIDADE = :ID_ENTIDADE AND ID_TIPO_ENTIDADE = :ID_TIPO_ENTIDADE"),
          usqlPecuarista);
    // Inserts the link between entity and role and nothing else; no PECUARISTA row is created by
    // this statement. The key ID_RELACIONAMENTO_ENTIDADE must already be filled in the dataset, as
    // no default is given for it.
    usqlPecuarista.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE,\n"
        "  ID_TIPO_ENTIDADE) VALUES (:ID_RELACIONAMENTO_ENTIDADE, :ID_ENTIDADE, "
        ":ID_TIPO_ENTIDADE)"));
    usqlPecuarista.modifySql().setText(QStringLiteral("/* nothing to change */"));
    // Targets a different table from the one the query reads. The relationship row is removed
    // separately, by qryDelRelacEntidade in bbDelTipoEntidadeClick, and both deletions are needed
    // for the role to be gone.
    usqlPecuarista.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_PEC.PECUARISTA WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE"));

    // Some names differ from those of the supplier table: CGC_CPF and INSCRICAO_ESTADUAL_RG here,
    // CGC and INSCRICAO_ESTADUAL there. Code that copies the entity's data into a role by column
    // name has to follow each role's own list. ID_ENTIDADE must stay first for the mid(1) below.
    const QStringList colRepresentante = {
        QStringLiteral("ID_ENTIDADE"),  QStringLiteral("TIPO_PESSOA"),
        QStringLiteral("CGC_CPF"),      QStringLiteral("INSCRICAO_ESTADUAL_RG"),
        QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("NOME_FANTASIA"),
        QStringLiteral("CEP"),          QStringLiteral("ENDERECO"),
        QStringLiteral("NUMERO"),       QStringLiteral("BAIRRO"),
        QStringLiteral("CIDADE"),       QStringLiteral("UF"),
        QStringLiteral("CAIXA_POSTAL"), QStringLiteral("E_MAIL"),
        QStringLiteral("FONE"),         QStringLiteral("FAX"),
        QStringLiteral("FONE_CELULAR")};
    papel(qryRepresentante, "qryRepresentante",
          QStringLiteral("SELECT ") + colRepresentante.join(QStringLiteral(", ")) +
              QStringLiteral(" FROM TALDA_FIN.REPRESENTANTE WHERE ID_ENTIDADE = :ID_ENTIDADE"),
          usqlRepresentante);
    escritaTabelaEntidade(usqlRepresentante, QStringLiteral("TALDA_FIN.REPRESENTANTE"),
                          colRepresentante, colRepresentante.mid(1),
                          QStringLiteral("ID_ENTIDADE = :OLD_ID_ENTIDADE"));

    // The two key columns come first on purpose: the update list is cut after them. Note that the
    // phone column is TELEFONE here, where other roles have FONE.
    const QStringList colTransportadora = {QStringLiteral("SEQUENCIAL_TRANSPORTADORA"),
                                           QStringLiteral("ID_ENTIDADE"),
                                           QStringLiteral("RAZAO_SOCIAL"),
                                           QStringLiteral("ENDERECO"),
                                           QStringLiteral("NUMERO"),
                                           QStringLiteral("BAIRRO"),
                                           QStringLiteral("CIDADE"),
                                           QStringLiteral("CEP"),
                                           QStringLiteral("UF"),
                                           QStringLiteral("CGC"),
                                           QStringLiteral("INSCRICAO_ESTADUAL"),
                                           QStringLiteral("TELEFONE"),
                                           QStringLiteral("FAX")};
    papel(qryTransportadora, "qryTransportadora",
          QStringLiteral("SELECT ") + colTransportadora.join(QStringLiteral(", ")) +
              QStringLiteral(" FROM TALDA_VEN.TRANSPORTADORA WHERE ID_ENTIDADE = :ID_ENTIDADE"),
          usqlTransportadora);
    // A carrier row is identified by its sequence number together with the entity, both with their
    // values as read.
    const QString chaveTransp = QStringLiteral(
        "SEQUENCIAL_TRANSPORTADORA = :OLD_SEQUENCIAL_TRANSPORTADORA AND ID_ENTIDADE = "
        ":OLD_ID_ENTIDADE");
    // mid(2) skips both key columns, leaving 11 of the 13 for the update. Putting another column
    // before them would make an edit rewrite part of the key.
    escritaTabelaEntidade(usqlTransportadora, QStringLiteral("TALDA_VEN.TRANSPORTADORA"),
                          colTransportadora, colTransportadora.mid(2), chaveTransp);

    // Columns that the member's write statements cover. The query itself selects everything, so a
    // column missing from this list can be shown but is not passed on for writing.
    const QStringList colCooperado = {
        QStringLiteral("ID_COOPERADO"),  QStringLiteral("CODIGO_COOPERADO"),
        QStringLiteral("DATA_ADMISSAO"), QStringLiteral("DATA_DESLIGAMENTO"),
        QStringLiteral("ID_ENTIDADE"),   QStringLiteral("SEQUENCIAL_TRANSPORTADORA"),
        QStringLiteral("TIPO_CARRETO")};
    papel(qry_Cooperado, "qry_Cooperado",
          QStringLiteral("SELECT * FROM TALDA_COOP.COOPERADO WHERE ID_ENTIDADE = :ID_ENTIDADE"),
          UsqlCooperado);
    // As with the adviser, the whole list is given twice, so the key is among the updated columns
    // and the condition relies on its :OLD_ value to find the row.
    escritaTabelaEntidade(UsqlCooperado, QStringLiteral("TALDA_COOP.COOPERADO"), colCooperado,
                          colCooperado, QStringLiteral("ID_COOPERADO = :OLD_ID_COOPERADO"));
}

// Creates the form's widgets and connects them. The toolbar, its B_Novo, B_Sair and B_Grava
// buttons and the body must exist beforehand, since they are used here without a check. Containers
// are created before what they contain, because the container is passed as the parent, and in Qt
// the parent deletes its children.
void TF_Entidade2_Detalhe::montaTela() {
    resize(745, 600);
    B_Historico =
        ToolBar1->insertButton(QStringLiteral("B_Historico"), QStringLiteral("&Histórico"),
                               QStringLiteral("Histórico de alterações"), B_Sair);
    // The caption of this button is also its state: B_BloquearClick compares it with the exact
    // text "&Ativar" to choose between activating and inactivating. Rewording or translating it
    // must be done in both places.
    B_Bloquear = ToolBar1->insertButton(QStringLiteral("B_Bloquear"), QStringLiteral("&Inativar"),
                                        QStringLiteral("Ativa ou inativa a entidade"), B_Sair);
    B_Novo->setHint(QStringLiteral("Abre uma nona entidade"));
    B_Sair->setHint(QStringLiteral("Fecha o formulário de detalhe"));
    // The two e-mail steps run before the form closes, while its data is still there to be posted
    // and checked. If either of them throws, fecha is not reached and the form stays open with the
    // row as the user left it.
    B_Sair->onClick = [this](QWidget&) {
        PostaEmailPendente();
        VerificaEmailFaturamento();
        fecha(plat::mrCancel);
    };
    B_Historico->onClick = [this](QWidget&) { B_HistoricoClick(); };
    B_Bloquear->onClick = [this](QWidget&) { B_BloquearClick(); };

    PnlEntidadeBloqueada = new plat::Panel(QStringLiteral("PnlEntidadeBloqueada"), body());
    PnlEntidadeBloqueada->setColor(Qt::red);
    auto* bloqueada = new QHBoxLayout(PnlEntidadeBloqueada);
    bloqueada->addWidget(new plat::Label(QStringLiteral("lblEntidadeBloqueada"),
                                         QStringLiteral("ENTIDADE INATIVADA"),
                                         PnlEntidadeBloqueada));
    // Starts hidden, so the red band takes no room in the layout until an inactive entity is
    // shown.
    PnlEntidadeBloqueada->setVisible(false);
    bodyLayout()->addWidget(PnlEntidadeBloqueada);

    // The role hub.
    gbTiposEntidade = new plat::GroupBox(QStringLiteral("gbTiposEntidade"),
                                         QStringLiteral("Tipos da Entidade"), body());
    auto* hub = new QGridLayout(gbTiposEntidade);
    // One line per role: radio name, check box name, caption. The order is the role index, and the
    // aliases below, the questions in bbDelTipoEntidadeClick and the entries of kPapeisEntidade
    // are picked by the same number. Moving a line here without moving the others would make a
    // radio act on another role.
    static const char* const radios[kTiposEntidade][4] = {
        {"rbAssessorPecuario", "cbAssessorPecuario", "Assessor Pecuário", ""},
        {"rbCliente", "cbCliente", "Cliente", ""},
        {"rbFornecedor", "cbFornecedor", "Fornecedor", ""},
        {"rbFuncionario", "cbFuncionario", "Funcionário", ""},
        {"rbPecuarista", "cbPecuarista", "Pecuarista", ""},
        {"rbRepresentante", "cbRepresentante", "Agente", ""},
        {"rbTransportadora", "cbTransportadora", "Transportadora", ""},
        {"rbCooperado", "cbCooperado", "Cooperado", ""},
        {"rbTerceiro", "cbTerceiro", "Terceiro", ""}};
    // Five roles go down the first pair of columns and the rest down the second. Index 3 lands on
    // row 3, columns 0 and 1; index 7 on row 7 % 5 = 2, columns 2 and 3. The grid holds ten roles
    // this way: index 10 would give row 0, column 4, where the Detalhe button sits.
    for (int i = 0; i < kTiposEntidade; ++i) {
        cbTipos[size_t(i)] =
            new plat::CheckBox(QString::fromLatin1(radios[i][1]), QString(), gbTiposEntidade);
        // Disabled, so the clerk cannot tick a role by hand; a role is picked with the radio next
        // to it.
        cbTipos[size_t(i)]->setEnabled(false);
        // The captions hold accented letters and are read as UTF-8, while the object names are
        // plain ASCII, for which Latin-1 is enough.
        rbTipos[size_t(i)] = new plat::RadioButton(
            QString::fromLatin1(radios[i][0]), QString::fromUtf8(radios[i][2]), gbTiposEntidade);
        rbTipos[size_t(i)]->onClick = [this](QWidget&) { RadioTipoClick(); };
        hub->addWidget(cbTipos[size_t(i)], i % 5, (i / 5) * 2);
        hub->addWidget(rbTipos[size_t(i)], i % 5, (i / 5) * 2 + 1);
    }
    // Named pointers to the same objects as the arrays, not further widgets. The numbers repeat
    // the line order of the table above and have to move with it.
    rbAssessorPecuario = rbTipos[0], rbCliente = rbTipos[1], rbFornecedor = rbTipos[2];
    rbFuncionario = rbTipos[3], rbPecuarista = rbTipos[4], rbRepresentante = rbTipos[5];
    rbTransportadora = rbTipos[6], rbCooperado = rbTipos[7], rbTerceiro = rbTipos[8];
    cbAssessorPecuario = cbTipos[0], cbCliente = cbTipos[1], cbFornecedor = cbTipos[2];
    cbFuncionario = cbTipos[3], cbPecuarista = cbTipos[4], cbRepresentante = cbTipos[5];
    cbTransportadora = cbTipos[6], cbCooperado = cbTipos[7], cbTerceiro = cbTipos[8];
    bbEditTipoEntidade = new plat::Button(QStringLiteral("bbEditTipoEntidade"),
                                          QStringLiteral("&Detalhe"), gbTiposEntidade);
    bbDelTipoEntidade = new plat::Button(QStringLiteral("bbDelTipoEntidade"),
                                         QStringLiteral("&Excluir"), gbTiposEntidade);
    // Both buttons act on the selected role, and none is selected while the form is being built.
    bbEditTipoEntidade->setEnabled(false);
    bbDelTipoEntidade->setEnabled(false);
    bbEditTipoEntidade->onClick = [this](QWidget&) { bbEditTipoEntidadeClick(); };
    bbDelTipoEntidade->onClick = [this](QWidget&) { bbDelTipoEntidadeClick(); };
    hub->addWidget(bbEditTipoEntidade, 0, 4);
    hub->addWidget(bbDelTipoEntidade, 1, 4);

    PageControl1 = new plat::PageControl(QStringLiteral("PageControl1"), body());
    tsDados = PageControl1->addPage(QStringLiteral("tsDados"), QStringLiteral("Dados"));
    tsEmail = PageControl1->addPage(QStringLiteral("tsEmail"), QStringLiteral("E&mail"));
    tsTelefones =
        PageControl1->addPage(QStringLiteral("tsTelefones"), QStringLiteral("&Telefones"));
    bodyLayout()->addWidget(PageControl1);

    // linha is the grid row being filled. The last widget of a row passes linha++, which moves on
    // after its own use: the radio group takes row 0, the code and document widgets share row 1,
    // and the check box closing that row advances it to 2. A widget added to a row must go before
    // the one with the increment, or it lands a row lower.
    auto* g = new QGridLayout(tsDados);
    int linha = 0;
    const auto rotulo = [&](const char* nome, const QString& texto) {
        return new plat::Label(QString::fromLatin1(nome), texto, tsDados);
    };
    // Creates an edit bound to a column of the entity row. The masked edits, check boxes and date
    // edit below are other classes, so they are bound by hand in the same way.
    const auto campo = [&](const char* nome, const char* coluna) {
        auto* e = new plat::DBEdit(QString::fromLatin1(nome), tsDados);
        e->setDataField(&dsEntidade, QString::fromLatin1(coluna));
        return e;
    };
    dbrgFormaJuridica = new plat::DBRadioGroup(QStringLiteral("dbrgFormaJuridica"),
                                               QStringLiteral("Tipo"), tsDados);
    dbrgFormaJuridica->setItems({QStringLiteral("Pessoa Jurídica"), QStringLiteral("Pessoa Física"),
                                 QStringLiteral("Exterior")},
                                3);
    // Matched by position with the captions above: choosing the second one, Pessoa Física, stores
    // "F" in TIPO_ENTIDADE. Captions and codes must be reordered together.
    dbrgFormaJuridica->values = {QStringLiteral("J"), QStringLiteral("F"), QStringLiteral("E")};
    dbrgFormaJuridica->setDataField(&dsEntidade, QStringLiteral("TIPO_ENTIDADE"));
    dbrgFormaJuridica->onClick = [this](QWidget&) { dbrgFormaJuridicaClick(); };
    dbrgFormaJuridica->onExit = [this](QWidget&) { dbrgFormaJuridicaExit(); };
    g->addWidget(dbrgFormaJuridica, linha++, 0, 1, 6);

    lblCodigo = rotulo("lblCodigo", QStringLiteral("Código"));
    edtCodigoEntidade = campo("edtCodigoEntidade", "CODIGO_ENTIDADE");
    lblDocumento = rotulo("lblDocumento", QStringLiteral("CNPJ"));
    edtCPF_CNPJ = new TDBMaskEdit(QStringLiteral("edtCPF_CNPJ"), tsDados);
    edtCPF_CNPJ->setDataField(&dsEntidade, QStringLiteral("CPF_CNPJ"));
    edtCPF_CNPJ->onExit = [this](QWidget&) { edtCPF_CNPJExit(); };
    btnPesquisaCPF_CNPJ = new plat::SpeedButton(QStringLiteral("btnPesquisaCPF_CNPJ"),
                                                QStringLiteral("..."), tsDados);
    btnPesquisaCPF_CNPJ->onClick = [this](QWidget&) { btnPesquisaCPF_CNPJClick(); };
    CB_DocumentoTemporario = new plat::DBCheckBox(QStringLiteral("CB_DocumentoTemporario"),
                                                  QStringLiteral("Doc. Temporário"), tsDados);
    CB_DocumentoTemporario->valueChecked = QStringLiteral("1");
    CB_DocumentoTemporario->valueUnchecked = QStringLiteral("0");
    CB_DocumentoTemporario->setDataField(&dsEntidade, QStringLiteral("DOCUMENTO_TEMPORARIO"));
    g->addWidget(lblCodigo, linha, 0);
    g->addWidget(edtCodigoEntidade, linha, 1);
    g->addWidget(lblDocumento, linha, 2);
    g->addWidget(edtCPF_CNPJ, linha, 3);
    g->addWidget(btnPesquisaCPF_CNPJ, linha, 4);
    g->addWidget(CB_DocumentoTemporario, linha++, 5);

    // Kept as a member because its caption is used outside the layout: bbEditTipoEntidadeClick
    // puts it at the start of its warning, which with this text reads "Inscrição Estadual não
    // informado!".
    lblInscricaoEstadual = rotulo("lblInscricaoEstadual", QStringLiteral("Inscrição Estadual"));
    edtRG_Inscricao = campo("edtRG_Inscricao", "RG_INSCRICAO");
    edtInscricaoMunicipal = campo("edtInscricaoMunicipal", "INSCRICAO_MUNICIPAL");
    // State and municipal registration share one exit handler, so it runs on leaving either field
    // and has to suit both.
    for (plat::DBEdit* e : {edtRG_Inscricao, edtInscricaoMunicipal})
        e->onExit = [this](QWidget&) { edtRG_InscricaoExit(); };
    g->addWidget(lblInscricaoEstadual, linha, 0);
    g->addWidget(edtRG_Inscricao, linha, 1);
    g->addWidget(rotulo("lblInscricaoMunicipal", QStringLiteral("Inscrição Municipal")), linha, 2);
    g->addWidget(edtInscricaoMunicipal, linha++, 3);

    lblNome = rotulo("lblNome", QStringLiteral("Razão Social"));
    edtNome = campo("edtNome", "NOME");
    edtNome->onExit = [this](QWidget&) { edtNomeExit(); };
    edtFantasia = campo("edtFantasia", "FANTASIA");
    g->addWidget(lblNome, linha, 0);
    g->addWidget(edtNome, linha++, 1, 1, 5);
    g->addWidget(rotulo("lblFantasia", QStringLiteral("Nome Fantasia")), linha, 0);
    g->addWidget(edtFantasia, linha++, 1, 1, 5);

    edtCEP = new TDBMaskEdit(QStringLiteral("edtCEP"), tsDados);
    edtCEP->setDataField(&dsEntidade, QStringLiteral("CEP"));
    edtCEP->onExit = [this](QWidget&) { edtCEPExit(); };
    // F3 does the same as the "..." button. The key arrives by reference and is set to 0 to mark
    // it as used, so it is not handled again after the search.
    edtCEP->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) {
            key = 0;
            btnPesquisaCEPClick();
        }
    };
    btnPesquisaCEP =
        new plat::SpeedButton(QStringLiteral("btnPesquisaCEP"), QStringLiteral("..."), tsDados);
    btnPesquisaCEP->onClick = [this](QWidget&) { btnPesquisaCEPClick(); };
    sbCadastroCep = new plat::SpeedButton(QStringLiteral("sbCadastroCep"),
                                          QStringLiteral("Cadastrar Cep"), tsDados);
    sbCadastroCep->onClick = [this](QWidget&) { sbCadastroCepClick(); };
    g->addWidget(rotulo("lblCEP", QStringLiteral("CEP")), linha, 0);
    g->addWidget(edtCEP, linha, 1);
    g->addWidget(btnPesquisaCEP, linha, 2);
    g->addWidget(sbCadastroCep, linha++, 3);

    edtEndereco = campo("edtEndereco", "ENDERECO");
    edtNumero = campo("edtNumero", "NUMERO");
    edtComplemento = campo("edtComplemento", "COMPLEMENTO_ENDERECO");
    edtBairro = campo("edtBairro", "BAIRRO");
    edtCidade = campo("edtCidade", "CIDADE");
    edtUF = new TDBMaskEdit(QStringLiteral("edtUF"), tsDados);
    edtUF->setDataField(&dsEntidade, QStringLiteral("UF"));
    g->addWidget(rotulo("lblEndereco", QStringLiteral("Endereço")), linha, 0);
    g->addWidget(edtEndereco, linha, 1, 1, 3);
    g->addWidget(rotulo("lblNumero", QStringLiteral("Número")), linha, 4);
    g->addWidget(edtNumero, linha++, 5);
    g->addWidget(rotulo("lblComplemento", QStringLiteral("Complemento")), linha, 0);
    g->addWidget(edtComplemento, linha, 1, 1, 2);
    g->addWidget(rotulo("lblBairro", QStringLiteral("Bairro")), linha, 3);
    g->addWidget(edtBairro, linha++, 4, 1, 2);
    g->addWidget(rotulo("lblCidade", QStringLiteral("Cidade")), linha, 0);
    g->addWidget(edtCidade, linha, 1, 1, 3);
    g->addWidget(rotulo("lblUF", QStringLiteral("UF")), linha, 4);
    g->addWidget(edtUF, linha++, 5);

    edtCodigoPais = campo("edtCodigoPais", "CODIGO_PAIS");
    edtCodigoPais->onExit = [this](QWidget&) { edtCodigoPaisExit(); };
    // Unlike the button, the key would still reach the search while btnPais is disabled, hence the
    // extra test. btnPais is created only after this lambda, which works because the pointer is
    // read through the form when a key is pressed, not when the lambda is made.
    edtCodigoPais->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && btnPais->isEnabled()) {
            key = 0;
            btnPaisClick();
        }
    };
    btnPais = new plat::SpeedButton(QStringLiteral("btnPais"), QStringLiteral("..."), tsDados);
    btnPais->onClick = [this](QWidget&) { btnPaisClick(); };
    txtDescricaoPais = new plat::DBText(QStringLiteral("txtDescricaoPais"), tsDados);
    txtDescricaoPais->setDataField(&dsEntidade, QStringLiteral("DESCRICAO_PAIS"));
    g->addWidget(rotulo("lblPais", QStringLiteral("País")), linha, 0);
    g->addWidget(edtCodigoPais, linha, 1);
    g->addWidget(btnPais, linha, 2);
    g->addWidget(txtDescricaoPais, linha++, 3, 1, 3);

    edtFone = campo("edtFone", "FONE");
    edtFax = campo("edtFax", "FAX");
    edtCelular = campo("edtCelular", "CELULAR");
    // An empty phone is allowed, so validation is skipped when the field is blank or holds only
    // spaces. The text itself is passed untrimmed, and the letter tells the kinds apart: 'T' for
    // the phone, 'F' for the fax and 'C' for the mobile.
    edtFone->onExit = [this](QWidget&) {
        if (!edtFone->text().trimmed().isEmpty())
            ValidaTelefone(0, edtFone->text(), QLatin1Char('T'));
    };
    edtFax->onExit = [this](QWidget&) {
        if (!edtFax->text().trimmed().isEmpty())
            ValidaTelefone(0, edtFax->text(), QLatin1Char('F'));
    };
    edtCelular->onExit = [this](QWidget&) {
        if (!edtCelular->text().trimmed().isEmpty())
            ValidaTelefone(0, edtCelular->text(), QLatin1Char('C'));
    };
    lblFone = rotulo("lblFone", QStringLiteral("Telefone"));
    lblFax = rotulo("lblFax", QStringLiteral("FAX"));
    lblCelular = rotulo("lblCelular", QStringLiteral("Celular"));
    g->addWidget(lblFone, linha, 0);
    g->addWidget(edtFone, linha, 1);
    g->addWidget(lblFax, linha, 2);
    g->addWidget(edtFax, linha, 3);
    g->addWidget(lblCelular, linha, 4);
    g->addWidget(edtCelular, linha++, 5);

    edtEmail = campo("edtEmail", "E_MAIL");
    edtContato = campo("edtContato", "CONTATO");
    edtCaixaPostal = campo("edtCaixaPostal", "CAIXA_POSTAL");
    g->addWidget(rotulo("lblEmail", QStringLiteral("E-Mail")), linha, 0);
    g->addWidget(edtEmail, linha, 1, 1, 3);
    g->addWidget(rotulo("lblCaixaPostal", QStringLiteral("Caixa Postal")), linha, 4);
    g->addWidget(edtCaixaPostal, linha++, 5);
    g->addWidget(rotulo("lblContato", QStringLiteral("Contato")), linha, 0);
    g->addWidget(edtContato, linha++, 1, 1, 5);

    gbDadosAdicionais = new plat::GroupBox(QStringLiteral("gbDadosAdicionais"),
                                           QStringLiteral("Dados Adicionais"), tsDados);
    auto* adicionais = new QHBoxLayout(gbDadosAdicionais);
    // The additional data is split into panels so that each group, label and field together, can
    // be shown or hidden in one go.
    pnlPessoaJuridica = new plat::Panel(QStringLiteral("pnlPessoaJuridica"), gbDadosAdicionais);
    auto* pj = new QHBoxLayout(pnlPessoaJuridica);
    SpeedButton1 = new plat::SpeedButton(QStringLiteral("SpeedButton1"), QStringLiteral("SEFAZ"),
                                         pnlPessoaJuridica);
    SpeedButton1->setHint(QStringLiteral("Obter dados na SEFAZ e atualizar"));
    SpeedButton1->onClick = [this](QWidget&) { SpeedButton1Click(); };
    cbSimplesNacional =
        new plat::DBCheckBox(QStringLiteral("cbSimplesNacional"),
                             QStringLiteral("Optante Simples Nacional"), pnlPessoaJuridica);
    cbSimplesNacional->valueChecked = QStringLiteral("1");
    cbSimplesNacional->valueUnchecked = QStringLiteral("0");
    cbSimplesNacional->setDataField(&dsEntidade, QStringLiteral("SIMPLES_NACIONAL"));
    edtCNAE = new plat::DBEdit(QStringLiteral("edtCNAE"), pnlPessoaJuridica);
    edtCNAE->setDataField(&dsEntidade, QStringLiteral("CODIGO_CNAE"));
    // Leaving the CNAE runs the handler of the document field, so a change in edtCPF_CNPJExit also
    // affects this edit, and that method cannot assume that the focus was on the document.
    edtCNAE->onExit = [this](QWidget&) { edtCPF_CNPJExit(); };
    pj->addWidget(SpeedButton1);
    pj->addWidget(cbSimplesNacional);
    pj->addWidget(
        new plat::Label(QStringLiteral("lblCNAE"), QStringLiteral("CNAE"), pnlPessoaJuridica));
    pj->addWidget(edtCNAE);
    pnlPessoaFisica = new plat::Panel(QStringLiteral("pnlPessoaFisica"), gbDadosAdicionais);
    auto* pf = new QHBoxLayout(pnlPessoaFisica);
    edtDataNascimento = new plat::DBDateEdit(QStringLiteral("edtDataNascimento"), pnlPessoaFisica);
    edtDataNascimento->setDataField(&dsEntidade, QStringLiteral("DATA_NASCIMENTO"));
    pf->addWidget(new plat::Label(QStringLiteral("lblDataNascimento"),
                                  QStringLiteral("Data Nascimento"), pnlPessoaFisica));
    pf->addWidget(edtDataNascimento);
    pnlNumeroRG = new plat::Panel(QStringLiteral("pnlNumeroRG"), gbDadosAdicionais);
    auto* rg = new QHBoxLayout(pnlNumeroRG);
    edtNumeroRG = new plat::DBEdit(QStringLiteral("edtNumeroRG"), pnlNumeroRG);
    edtNumeroRG->setDataField(&dsEntidade, QStringLiteral("NUMERO_RG"));
    rg->addWidget(
        new plat::Label(QStringLiteral("lblNumeroRG"), QStringLiteral("RG"), pnlNumeroRG));
    rg->addWidget(edtNumeroRG);
    // Belongs to the farmer role: bbDelTipoEntidadeClick hides this panel when that role is
    // removed.
    pnlRegimeEspecial = new plat::Panel(QStringLiteral("pnlRegimeEspecial"), gbDadosAdicionais);
    auto* re = new QHBoxLayout(pnlRegimeEspecial);
    cbRegimeEspecial = new plat::DBCheckBox(QStringLiteral("cbRegimeEspecial"),
                                            QStringLiteral("Regime Especial"), pnlRegimeEspecial);
    cbRegimeEspecial->valueChecked = QStringLiteral("1");
    // The same 0 that bbDelTipoEntidadeClick writes to REGIME_ESPECIAL when the farmer role goes,
    // so the box then reads as unticked.
    cbRegimeEspecial->valueUnchecked = QStringLiteral("0");
    cbRegimeEspecial->setDataField(&dsEntidade, QStringLiteral("REGIME_ESPECIAL"));
    re->addWidget(cbRegimeEspecial);
    for (QWidget* w : std::initializer_list<QWidget*>{pnlPessoaJuridica, pnlPessoaFisica,
                                                      pnlNumeroRG, pnlRegimeEspecial})
        adicionais->addWidget(w);
    g->addWidget(gbDadosAdicionais, linha++, 0, 1, 6);

    memObservacao = new plat::DBMemo(QStringLiteral("memObservacao"), tsDados);
    memObservacao->setDataField(&dsEntidade, QStringLiteral("OBSERVACAO"));
    g->addWidget(rotulo("lblObservacao", QStringLiteral("Observação")), linha, 0);
    g->addWidget(memObservacao, linha++, 1, 1, 5);

    // The waiting notice is a child of the form itself and is put into no layout, so showing it
    // does not push the tabs aside.
    pnlConsultaSefaz = new plat::Panel(QStringLiteral("pnlConsultaSefaz"), this);
    auto* sefaz = new QHBoxLayout(pnlConsultaSefaz);
    sefaz->addWidget(new plat::Label(
        QStringLiteral("lblConsultaSefaz"),
        QStringLiteral("Realizando consulta na SEFAZ, por favor aguarde!"), pnlConsultaSefaz));
    pnlConsultaSefaz->setVisible(false);

    // E-mails.
    auto* em = new QVBoxLayout(tsEmail);
    dbgEmail = new plat::DBGrid(QStringLiteral("dbgEmail"), tsEmail);
    dbgEmail->setDataSource(&dsEmail);
    dbgEmail->setColumns(
        {plat::GridColumn(QStringLiteral("TIPO_MAIL"), QStringLiteral("Tipo"), 120),
         plat::GridColumn(QStringLiteral("EMAIL"), QStringLiteral("E-Mail"), 400)});
    // The type is chosen by its description and stored as its code.
    dbgEmail->columns()[0].lookupSource = &dsTipoEmail;
    // The stored value is matched against CODIGO and the user sees DESCRICAO. Index 0 is the
    // TIPO_MAIL column of the list above, so a column added before it would take over the lookup.
    dbgEmail->columns()[0].lookupKey = QStringLiteral("CODIGO");
    dbgEmail->columns()[0].lookupText = QStringLiteral("DESCRICAO");
    // The lookup was written into the column in place; the same list goes back through setColumns
    // so that the grid takes the completed definition.
    dbgEmail->setColumns(dbgEmail->columns());
    B_AdicionaEmail =
        new plat::Button(QStringLiteral("B_AdicionaEmail"), QStringLiteral("&Adiciona"), tsEmail);
    B_ExcluiEmail =
        new plat::Button(QStringLiteral("B_ExcluiEmail"), QStringLiteral("E&xclui"), tsEmail);
    B_AdicionaEmail->onClick = [this](QWidget&) { B_AdicionaEmailClick(); };
    B_ExcluiEmail->onClick = [this](QWidget&) { B_ExcluiEmailClick(); };
    em->addWidget(dbgEmail);
    // Created without a parent; addLayout below makes it part of the tab's layout, which then owns
    // it. The stretch keeps the two buttons to the left.
    auto* emb = new QHBoxLayout;
    emb->addWidget(B_AdicionaEmail);
    emb->addWidget(B_ExcluiEmail);
    emb->addStretch();
    em->addLayout(emb);

    // Phones.
    auto* tel = new QVBoxLayout(tsTelefones);
    dbgTelefones = new plat::DBGrid(QStringLiteral("dbgTelefones"), tsTelefones);
    dbgTelefones->setDataSource(&dsTelefones);
    dbgTelefones->setColumns(
        {plat::GridColumn(QStringLiteral("DESCRICAO_TIPO"), QStringLiteral("Tipo"), 110),
         plat::GridColumn(QStringLiteral("DDI"), QStringLiteral("DDI"), 50),
         plat::GridColumn(QStringLiteral("DDD"), QStringLiteral("DDD"), 50),
         plat::GridColumn(QStringLiteral("NUMERO_TELEFONE"), QStringLiteral("Número"), 150)});
    // Here the column is bound to the description itself, not to a code as in the e-mail grid, so
    // these texts are the values the user can pick and no key is translated by the grid. Other
    // code that reads DESCRICAO_TIPO depends on their exact spelling.
    dbgTelefones->columns()[0].pickList = {
        QStringLiteral("Principal"), QStringLiteral("Comercial"), QStringLiteral("Residencial"),
        QStringLiteral("Celular"),   QStringLiteral("Outros"),    QStringLiteral("Recado"),
        QStringLiteral("Fax")};
    dbgTelefones->setColumns(dbgTelefones->columns());
    dbgTelefones->setNewRowText(QStringLiteral("Clique aqui para incluir um novo registro"));
    // The empty line of the grid and the Adiciona button start a phone through the same method, so
    // both ways in follow the same rules.
    dbgTelefones->onNewRow = [this](plat::DBGrid&) { B_AdicionaClick(); };
    B_Adiciona =
        new plat::Button(QStringLiteral("B_Adiciona"), QStringLiteral("&Adiciona"), tsTelefones);
    B_Exclui = new plat::Button(QStringLiteral("B_Exclui"), QStringLiteral("E&xclui"), tsTelefones);
    B_Adiciona->onClick = [this](QWidget&) { B_AdicionaClick(); };
    B_Exclui->onClick = [this](QWidget&) { B_ExcluiClick(); };
    tel->addWidget(dbgTelefones);
    auto* telb = new QHBoxLayout;
    telb->addWidget(B_Adiciona);
    telb->addWidget(B_Exclui);
    telb->addStretch();
    tel->addLayout(telb);

    // The save button follows the row's state and the e-mail rows'.
    const auto estado = [this](plat::DataEvent e, plat::Field*) {
        // Looks at both datasets whichever one sent the event. If the entity leaves its edit while
        // an e-mail row is still being edited, the button stays enabled; it goes off only when
        // neither is in edit. Other events, such as a change of a field, do not alter the editing
        // state and are ignored.
        if (e == plat::DataEvent::StateChanged || e == plat::DataEvent::Opened)
            B_Grava->setEnabled(qryEntidade.editing() || Q_Email.editing());
    };
    dsEntidade.listen(estado);
    // The role radios follow every change of the row's state.
    dsEntidade.listen([this](plat::DataEvent e, plat::Field*) {
        // The active test leaves out state changes that end with the dataset closed, when there is
        // no entity row from which to judge the roles.
        if (e == plat::DataEvent::StateChanged && qryEntidade.active())
            HabilitaTiposEntidade();
    });
    // The same listener is attached to the e-mail source, because an edit begun there raises no
    // event on the entity source.
    dsEmail.listen(estado);
}

}  // namespace registry
