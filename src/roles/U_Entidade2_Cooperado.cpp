/*
 * Builds the screen on which the open party's member row is edited, reads that row and writes it
 * through cached updates with its own insert, update and delete statements. The constructor
 * prepares the query and its events, then the controls, and then opens the row. Several controls
 * show joined columns, such as the bank name and the account number: the exit handlers refresh the
 * descriptions while the row is in edit, and the handler before the post turns the typed account
 * number into the stored key. The payment form decides whether the bank fields are shown, and a
 * form without a bank empties them.
 */
#include "roles/U_Entidade2_Cooperado.h"

#include <QGridLayout>
#include <memory>

#include "frame/Pesquisa.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "registry/LinhaRotulada.h"
#include "registry/U_Entidade2_Detalhe.h"

namespace roles {

// Set by CriaTelaCooperado and put back to null by the destructor or FormDestroy, so test it
// before use.
TF_Entidade2_Cooperado* F_Entidade2_Cooperado = nullptr;

namespace {

// Columns written straight from the field of the same name, shared by the insert and the update so
// that both cover the same set. The two dates are absent because they go through TRUNC. Joined
// columns such as NOME_BANCO must stay out, since they do not belong to COOPERADO.
const QStringList kColunas = {"ID_COOPERADO",
                              "CODIGO_COOPERADO",
                              "ID_ENTIDADE",
                              "CODIGO_ANTIGO",
                              "FORNECEDOR_NAO_COOPERADO",
                              "FORMA_PAGAMENTO",
                              "CODIGO_BANCO",
                              "CODIGO_AGENCIA",
                              "AGENCIA",
                              "CONTA_CORRENTE",
                              "CODIGO_CONTA_CONTABIL",
                              "FAVORECIDO",
                              "NUMERO_MATRICULA",
                              "NUMERO_LIVRO",
                              "NUMERO_FOLHA",
                              "VALOR_COTA_CAPITAL_SOCIAL",
                              "OBSERVACAO",
                              "TIPO_PESSOA",
                              "SEQUENCIAL_TRANSPORTADORA",
                              "TIPO_CARRETO"};

// The dates keep the day only.
QString insertCooperado() {
    // The names are joined twice, with ", " for the column list and with ", :" for the parameters,
    // where the template supplies the first colon. Columns A and B give "A, B" and ":A, :B". The
    // dates stand first in both halves, so names and values keep the same positions.
    return QStringLiteral(
               "INSERT INTO TALDA_COOP.COOPERADO (DATA_ADMISSAO, DATA_DESLIGAMENTO, %1)\n"
               "VALUES (TRUNC(:DATA_ADMISSAO), TRUNC(:DATA_DESLIGAMENTO), :%2)")
        .arg(kColunas.join(QStringLiteral(", ")), kColunas.join(QStringLiteral(", :")));
}

// Makes one "COLUMN = :COLUMN" pair for each column. The WHERE uses :OLD_ID_COOPERADO, apart from
// the :ID_COOPERADO that the SET list writes, so the row is looked for by its old key.
QString modifyCooperado() {
    QStringList pares;
    for (const QString& c : kColunas)
        pares << c + QStringLiteral(" = :") + c;
    return QStringLiteral(
               "UPDATE TALDA_COOP.COOPERADO\n"
               "   SET DATA_ADMISSAO = TRUNC(:DATA_ADMISSAO),\n"
               "       DATA_DESLIGAMENTO = TRUNC(:DATA_DESLIGAMENTO),\n       %1\n"
               " WHERE ID_COOPERADO = :OLD_ID_COOPERADO")
        .arg(pares.join(QStringLiteral(",\n       ")));
}

}  // namespace

// The constructor already reads ID_ENTIDADE from the open party, so the entity detail must have
// its party loaded before this is called.
plat::Form* CriaTelaCooperado() {
    F_Entidade2_Cooperado = plat::Form::create<TF_Entidade2_Cooperado>(nullptr);
    return F_Entidade2_Cooperado;
}

// Ties the class name, as text, to the factory, so that the registry can make the screen without
// knowing its type.
void RegistraTelaCooperado() {
    registry::RegistraTelaEntidade(QStringLiteral("TF_Entidade2_Cooperado"), &CriaTelaCooperado);
}

// The order of steps matters: the SQL text has to be there before its parameter is set and the
// query opened, and DBDateEdit1 has no value until montaTela has run.
TF_Entidade2_Cooperado::TF_Entidade2_Cooperado(QWidget* owner) : TF_TelaPapel(owner) {
    setObjectName(QStringLiteral("F_Entidade2_Cooperado"));
    setCaption(QStringLiteral("Detalhes Cooperado"));
    montaConsulta();
    montaTela();
    // The party's row, or none yet: the first change inserts it.
    QryCooperado.paramByName(QStringLiteral("ID_ENTIDADE"))
        .setValue(Campo(EntidadeAberta().qryEntidade, "ID_ENTIDADE").value());
    QryCooperado.open();
    FirstTabField = DBDateEdit1;
}

TF_Entidade2_Cooperado::~TF_Entidade2_Cooperado() {
    // The test matters when a second screen was created in the meantime: destroying the older one
    // must not wipe the pointer to the newer one.
    if (F_Entidade2_Cooperado == this)
        F_Entidade2_Cooperado = nullptr;
}

// Left joins keep the member's row when it has no carrier, bank or account. With inner joins such
// a row would drop out of the result, and the first change would insert a second one for the same
// party.
void TF_Entidade2_Cooperado::montaConsulta() {
    QryCooperado.setName(QStringLiteral("QryCooperado"));
    QryCooperado.sql().setText(QStringLiteral(
        "SELECT C.*, T.RAZAO_SOCIAL, B.NOME AS NOME_BANCO, CC.CONTA AS NUMERO_CONTA,\n"
        "       CC.DESCRICAO AS DESCRICAO_CONTA_CONTABIL\n"
        "  FROM TALDA_COOP.COOPERADO C\n"
        "  LEFT JOIN TALDA_VEN.TRANSPORTADORA T\n"
        "    ON T.SEQUENCIAL_TRANSPORTADORA = C.SEQUENCIAL_TRANSPORTADORA\n"
        "  LEFT JOIN TALDA_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO\n"
        "  LEFT JOIN TALDA_FIS.CONTA_CONTABIL CC\n"
        "    ON CC.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL\n"
        " WHERE C.ID_ENTIDADE = :ID_ENTIDADE"));
    UpdCooperado.insertSql().setText(insertCooperado());
    UpdCooperado.modifySql().setText(modifyCooperado());
    UpdCooperado.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_COOP.COOPERADO WHERE ID_COOPERADO = :OLD_ID_COOPERADO"));
    // The SELECT spans four tables, so the update object carries the statements that write to
    // COOPERADO alone.
    QryCooperado.setCachedUpdates(true);
    QryCooperado.setUpdateObject(&UpdCooperado);
    QryCooperado.afterInsert = [this](plat::DataSet&) { QryCooperadoAfterInsert(); };
    // Hooked to the post itself, so the account key is worked out again from the typed number
    // whichever way the row comes to be posted.
    QryCooperado.beforePost = [this](plat::DataSet&) { QryCooperadoBeforePost(); };
}

// Widgets enter the body's layout as they are made, so the order of the statements is the order on
// the screen. The party's name, document and registration are bound to the entity's source, and
// the remaining data controls to the member's own row.
void TF_Entidade2_Cooperado::montaTela() {
    resize(640, 600);
    plat::DataSource* ent = &EntidadeAberta().dsEntidade;
    lblEntidade = new plat::DBText(QStringLiteral("lblEntidade"), body());
    lblEntidade->setDataField(ent, QStringLiteral("DESCRICAO_ENTIDADE"));
    Destaca(lblEntidade);
    bodyLayout()->addWidget(lblEntidade);
    lblCPF = new plat::DBText(QStringLiteral("lblCPF"), body());
    lblCPF->setDataField(ent, QStringLiteral("CPF_CNPJ"));
    lblInscricao = new plat::DBText(QStringLiteral("lblInscricao"), body());
    lblInscricao->setDataField(ent, QStringLiteral("RG_INSCRICAO"));
    registry::LinhaRotulada(*this, "CPF", {lblCPF});
    registry::LinhaRotulada(*this, "Insc. Estadual", {lblInscricao});

    plat::DataSource* ds = &DsqryCooperado;
    const auto edita = [&](const char* nome, const char* campoNome) {
        auto* e = new plat::DBEdit(QString::fromLatin1(nome), body());
        e->setDataField(ds, QString::fromLatin1(campoNome));
        return e;
    };
    DBDateEdit1 = new plat::DBDateEdit(QStringLiteral("DBDateEdit1"), body());
    DBDateEdit1->setDataField(ds, QStringLiteral("DATA_ADMISSAO"));
    DBDateEdit2 = new plat::DBDateEdit(QStringLiteral("DBDateEdit2"), body());
    DBDateEdit2->setDataField(ds, QStringLiteral("DATA_DESLIGAMENTO"));
    DataDoInicio(DBDateEdit1);
    DataDoInicio(DBDateEdit2);
    registry::LinhaRotulada(*this, "Data Admissão", {DBDateEdit1});
    registry::LinhaRotulada(*this, "Data Desligamento", {DBDateEdit2});
    DBEdit1 = edita("DBEdit1", "CODIGO_ANTIGO");
    DBEdit1->setCharCase(plat::CharCase::Upper);
    cbFornecedorNaoCooperado =
        new plat::DBCheckBox(QStringLiteral("cbFornecedorNaoCooperado"),
                             QStringLiteral("Fornecedor não Cooperado"), body());
    // The box stores 1 or 0; a new row starts at the 0 set in QryCooperadoAfterInsert.
    cbFornecedorNaoCooperado->valueChecked = QStringLiteral("1");
    cbFornecedorNaoCooperado->valueUnchecked = QStringLiteral("0");
    cbFornecedorNaoCooperado->setDataField(ds, QStringLiteral("FORNECEDOR_NAO_COOPERADO"));
    registry::LinhaRotulada(*this, "Código Antigo", {DBEdit1, cbFornecedorNaoCooperado});

    rgFormaPagamento = new plat::DBRadioGroup(QStringLiteral("rgFormaPagamento"),
                                              QStringLiteral("Forma Pagamento"), body());
    rgFormaPagamento->setItems({QStringLiteral("Depósito Bancário"), QStringLiteral("Cheque"),
                                QStringLiteral("Dinheiro"), QStringLiteral("NPR")},
                               4);
    // Values pair with the items by position: Depósito Bancário is B, Cheque C, Dinheiro D and NPR
    // N. rgFormaPagamentoClick tests positions 0 and 3, so a change of order here must be repeated
    // there.
    rgFormaPagamento->values = {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                                QStringLiteral("N")};
    rgFormaPagamento->setDataField(ds, QStringLiteral("FORMA_PAGAMENTO"));
    // The group writes its field on click; the bank fields follow after it.
    rgFormaPagamento->onChange = [this](QWidget&) { rgFormaPagamentoClick(); };
    // Running the same handler again on leaving the group does no more than repeat it: the
    // visibility is set to the same state and cleared fields stay clear.
    rgFormaPagamento->onExit = [this](QWidget&) { rgFormaPagamentoClick(); };
    bodyLayout()->addWidget(rgFormaPagamento);

    // The bank fields get a widget and grid of their own. The labels that LinhaGrade returns are
    // kept because rgFormaPagamentoClick hides them together with their edits.
    auto* banco = new QWidget(body());
    auto* grade = new QGridLayout(banco);
    int linha = 0;
    DBEdit2 = edita("DBEdit2", "CODIGO_BANCO");
    b_banco = new plat::SpeedButton(QStringLiteral("b_banco"), QStringLiteral("..."), banco);
    b_banco->setHint(QStringLiteral("Pesquisa o banco"));
    txtNomeBanco = new plat::DBText(QStringLiteral("txtNomeBanco"), banco);
    txtNomeBanco->setDataField(ds, QStringLiteral("NOME_BANCO"));
    Destaca(txtNomeBanco);
    lblBanco = registry::LinhaGrade(grade, linha, QStringLiteral("Banco"),
                                    {DBEdit2, b_banco, txtNomeBanco});
    DBEdit3 = edita("DBEdit3", "CODIGO_AGENCIA");
    lblCodigoAgencia = registry::LinhaGrade(grade, linha, QStringLiteral("Código"), {DBEdit3});
    DBEdit4 = edita("DBEdit4", "AGENCIA");
    lblAgencia = registry::LinhaGrade(grade, linha, QStringLiteral("Agência"), {DBEdit4});
    DBEdit5 = edita("DBEdit5", "CONTA_CORRENTE");
    lblContaCorrente =
        registry::LinhaGrade(grade, linha, QStringLiteral("Conta Corrente"), {DBEdit5});
    bodyLayout()->addWidget(banco);
    LigaPesquisa(
        DBEdit2, b_banco, [this] { b_bancoClick(); }, [this] { DBEdit2Exit(); });

    // Bound to the account's number from the joined table, not to the stored key
    // CODIGO_CONTA_CONTABIL, which QryCooperadoBeforePost fills in.
    DBEdit19 = edita("DBEdit19", "NUMERO_CONTA");
    b_conta = new plat::SpeedButton(QStringLiteral("b_conta"), QStringLiteral("..."), body());
    b_conta->setHint(QStringLiteral("Pesquisa a conta contábil"));
    txtContaContabil = new plat::DBText(QStringLiteral("txtContaContabil"), body());
    txtContaContabil->setDataField(ds, QStringLiteral("DESCRICAO_CONTA_CONTABIL"));
    Destaca(txtContaContabil);
    registry::LinhaRotulada(*this, "Conta Contábil", {DBEdit19, b_conta, txtContaContabil});
    LigaPesquisa(
        DBEdit19, b_conta, [this] { b_contaClick(); }, [this] { DBEdit19Exit(); });

    DBEdit6 = edita("DBEdit6", "FAVORECIDO");
    registry::LinhaRotulada(*this, "Favorecido", {DBEdit6}, true);
    DBEdit7 = edita("DBEdit7", "NUMERO_MATRICULA");
    DBEdit8 = edita("DBEdit8", "NUMERO_LIVRO");
    DBEdit9 = edita("DBEdit9", "NUMERO_FOLHA");
    registry::LinhaRotulada(*this, "Matrícula", {DBEdit7});
    registry::LinhaRotulada(*this, "Livro", {DBEdit8});
    registry::LinhaRotulada(*this, "Número Folha", {DBEdit9});
    DBEdit10 = new plat::DBCurrencyEdit(QStringLiteral("DBEdit10"), body());
    DBEdit10->setDataField(ds, QStringLiteral("VALOR_COTA_CAPITAL_SOCIAL"));
    registry::LinhaRotulada(*this, "Cota Capital Social", {DBEdit10});
    DBMemo1 = new plat::DBMemo(QStringLiteral("DBMemo1"), body());
    DBMemo1->setDataField(ds, QStringLiteral("OBSERVACAO"));
    registry::LinhaRotulada(*this, "Observação", {DBMemo1}, true);

    rgTipoPessoa = RadioTipoPessoa(body(), ds);
    bodyLayout()->addWidget(rgTipoPessoa);
    bodyLayout()->addStretch();
}

// ---------------------------------------------------------------- the row

void TF_Entidade2_Cooperado::QryCooperadoAfterInsert() {
    plat::DataSet& q = QryCooperado;
    plat::Query& e = EntidadeAberta().qryEntidade;
    Campo(q, "TIPO_CARRETO").setValue(QStringLiteral("C"));
    Campo(q, "FORNECEDOR_NAO_COOPERADO").setValue(0);
    // The key is drawn as soon as the row is started, so a row given up before saving leaves a gap
    // in the sequence.
    Campo(q, "ID_COOPERADO")
        .setValue(plat::Value(frame::NextSequenceValue(QStringLiteral("TALDA_COOP.SQ_COOPERADO"))));
    Campo(q, "ID_ENTIDADE").setValue(Campo(e, "ID_ENTIDADE").value());
    // The member code is always the party's code.
    Campo(q, "CODIGO_COOPERADO").setValue(Campo(e, "CODIGO_ENTIDADE").value());
    // C is Cheque, a form that needs no bank, so the bank fields are hidden for a new member until
    // another form is chosen.
    Campo(q, "FORMA_PAGAMENTO").setValue(QStringLiteral("C"));
    // J is taken over only when the party's type is exactly J; every other value, an empty one
    // included, gives F.
    Campo(q, "TIPO_PESSOA")
        .setValue(Campo(e, "TIPO_ENTIDADE").asString() == QLatin1String("J") ? QStringLiteral("J")
                                                                             : QStringLiteral("F"));
}

// The account is typed as its number and stored by its key; only a leaf
// account takes entries.
void TF_Entidade2_Cooperado::QryCooperadoBeforePost() {
    // Two cases leave codigo null and so clear the stored key: no number typed, where the pointer
    // is null, and a number that finds no account, where the query is empty. An account with
    // POSSUI_FILHOS of 2 is refused, and one with 0 has its key stored.
    std::unique_ptr<plat::Query> conta = contaDigitada();
    plat::Value codigo;
    if (conta && !conta->isEmpty()) {
        if (Campo(*conta, "POSSUI_FILHOS").asInteger() > 0) {
            frame::erro(QStringLiteral("A conta contábil não é do último nível !"));
            frame::aborta();
        }
        codigo = Campo(*conta, "CODIGO_CONTA_CONTABIL").value();
    }
    Campo(QryCooperado, "CODIGO_CONTA_CONTABIL").setValue(codigo);
}

// The account of the number typed, the session company's first; null when
// no number was typed.
std::unique_ptr<plat::Query> TF_Entidade2_Cooperado::contaDigitada() {
    const plat::Value numero = Campo(QryCooperado, "NUMERO_CONTA").value();
    if (numero.isNull())
        return nullptr;
    // The CASE sorts the session company's account first, then the lowest company code, and LIMIT
    // 1 keeps a single row. If companies 3, 5 and 8 share the number, a session in 5 gets the
    // account of 5, and a session in 9 gets that of 3. The caller owns the query and must test for
    // both null and no rows.
    auto conta = std::make_unique<plat::Query>();
    conta->sql().setText(QStringLiteral(
        "SELECT C.CODIGO_CONTA_CONTABIL, C.DESCRICAO,\n"
        "       PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) AS POSSUI_FILHOS\n"
        "  FROM TALDA_FIS.CONTA_CONTABIL C\n"
        " WHERE C.CONTA = CAST(:CONTA AS numeric)\n"
        " ORDER BY CASE WHEN C.CODIGO_EMPRESA = CAST(:EMPRESA AS numeric) THEN 0 ELSE 1 END,\n"
        "          C.CODIGO_EMPRESA\n"
        " LIMIT 1"));
    conta->paramByName(QStringLiteral("CONTA")).setValue(numero);
    conta->paramByName(QStringLiteral("EMPRESA")).setValue(frame::CurrentCompany());
    conta->open();
    return conta;
}

bool TF_Entidade2_Cooperado::GravaCooperado() {
    return papel_.Grava();
}

// ---------------------------------------------------------------- fields

void TF_Entidade2_Cooperado::rgFormaPagamentoClick() {
    const int i = rgFormaPagamento->itemIndex();
    // Position 0, Depósito Bancário, and position 3, NPR, go through a bank; any other index hides
    // the bank fields.
    const bool comBanco = i == 0 || i == 3;
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblBanco, DBEdit2, b_banco, txtNomeBanco, lblCodigoAgencia,
                                         DBEdit3, lblAgencia, DBEdit4, lblContaCorrente, DBEdit5}) {
        w->setVisible(comBanco);
    }
    // FormShow calls this too, so the clearing is held back unless the row is in edit; merely
    // opening the screen must not alter a stored row.
    if (comBanco || !QryCooperado.editing())
        return;
    for (const char* c : {"CODIGO_BANCO", "AGENCIA", "CONTA_CORRENTE", "CODIGO_AGENCIA"})
        Campo(QryCooperado, c).clear();
    // The name is joined text that no statement writes, but left alone it would go on showing the
    // old bank.
    Campo(QryCooperado, "NOME_BANCO").clear();
}

void TF_Entidade2_Cooperado::b_bancoClick() {
    frame::PesquisaCampo c;
    c.edit = DBEdit2;
    c.sql = QStringLiteral("SELECT CODIGO_BANCO \"Código\", NOME \"Nome\" FROM TALDA_FIN.BANCO");
    c.campoPadrao = 2;
    c.dialogo = frame::PesquisaDialogo::Global2;
    c.campo = QStringLiteral("CODIGO_BANCO");
    // Passing the exit handler lets a bank picked in the search refresh its name by the same path
    // as a typed code.
    c.saida = [this] { DBEdit2Exit(); };
    frame::Pesquisa(QryCooperado, c);
}

void TF_Entidade2_Cooperado::DBEdit2Exit() {
    // Outside edit the code has not changed, so the name read with the row still holds.
    if (!QryCooperado.editing())
        return;
    const plat::Value codigo = Campo(QryCooperado, "CODIGO_BANCO").value();
    // A null code skips the look-up and empties the name, so no description stays behind for a
    // code that was removed.
    const plat::Value nome =
        codigo.isNull()
            ? plat::Value()
            : frame::LookupValue(QStringLiteral("TALDA_FIN.BANCO"), QStringLiteral("NOME"),
                                 QStringLiteral("CODIGO_BANCO"), {}, codigo);
    Campo(QryCooperado, "NOME_BANCO").setValue(nome);
}

void TF_Entidade2_Cooperado::b_contaClick() {
    frame::PesquisaCampo c;
    c.edit = DBEdit19;
    // Only accounts without children are offered, which agrees with the refusal in
    // QryCooperadoBeforePost. The first column is the account number rather than the key, because
    // the edit is bound to NUMERO_CONTA.
    c.sql = QStringLiteral(
        "SELECT C.CONTA \"Código\", C.DESCRICAO \"Descrição\", C.CLASSIFICACAO \"Classificação\"\n"
        "  FROM TALDA_FIS.CONTA_CONTABIL C\n"
        " WHERE PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0");
    c.campoPadrao = 2;
    c.dialogo = frame::PesquisaDialogo::Global2;
    c.campo = QStringLiteral("NUMERO_CONTA");
    c.saida = [this] { DBEdit19Exit(); };
    frame::Pesquisa(QryCooperado, c);
}

void TF_Entidade2_Cooperado::DBEdit19Exit() {
    if (!QryCooperado.editing())
        return;
    // The same look-up serves the post, so the description shown belongs to the account whose key
    // will be stored.
    std::unique_ptr<plat::Query> conta = contaDigitada();
    Campo(QryCooperado, "DESCRICAO_CONTA_CONTABIL")
        .setValue(conta && !conta->isEmpty() ? Campo(*conta, "DESCRICAO").value() : plat::Value());
}

// ---------------------------------------------------------------- life cycle

void TF_Entidade2_Cooperado::FormShow() {
    TF_DetailGrid2::FormShow();
    // The row was loaded in the constructor without a click on the group, so the bank fields are
    // matched to its payment form here.
    rgFormaPagamentoClick();
    papel_.AplicaModoEntidade();
}

void TF_Entidade2_Cooperado::FormClose(plat::CloseAction&) {
    QryCooperado.close();
}

void TF_Entidade2_Cooperado::FormDestroy() {
    if (F_Entidade2_Cooperado == this)
        F_Entidade2_Cooperado = nullptr;
}

}  // namespace roles
