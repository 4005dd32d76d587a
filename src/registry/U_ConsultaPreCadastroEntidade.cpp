/*
 * Lists the pending pre-registrations in a read-only grid, narrows them by one column, operator
 * and content, and lets the user make the current row effective or cancel it. B_LocalizaClick
 * rebuilds the statement from the base text kept in sqlAntiga, binds the content and opens
 * MainTable; the constructor leaves the query closed. Both actions work on the row under the
 * cursor and end by running that search again. Making a row effective goes through a database
 * function and the session's transaction, while cancelling edits the row under cached updates and
 * sends it through UPD_MainTable.
 */
#include "registry/U_ConsultaPreCadastroEntidade.h"

#include <QGridLayout>
#include <QLabel>

#include "db/Database.h"
#include "frame/U_TALDA.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/U_PreCadastroEntidadeMotivoCancelamento.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

namespace registry {

namespace {

// Every pending pre-registration the user may see (all of them for a user
// allowed to make them effective, else his own), wrapped as TMP so the
// search can filter and order on any column.
const char* const kPreCadastros = R"SQL(SELECT * FROM (
SELECT EPC.ID_ENTIDADE_PRE_CADASTRO, EPC.ID_ENTIDADE, EPC.RAZAO_SOCIAL, EPC.FANTASIA, EPC.ENDERECO,
       EPC.ENDERECO_NUMERO, EPC.ENDERECO_COMPLEMENTO, EPC.ENDERECO_BAIRRO, EPC.CIDADE, EPC.CEP,
       EPC.UF, EPC.E_MAIL, EPC.CAIXA_POSTAL, EPC.FONE, EPC.FAX, EPC.CELULAR, EPC.CONTATO,
       EPC.TIPO_ENTIDADE, EPC.CPF_CNPJ,
       SUBSTR(CASE EPC.TIPO_ENTIDADE WHEN 'J' THEN TALDA.FORMATA_CNPJ(EPC.CPF_CNPJ)
                                     WHEN 'F' THEN TALDA.FORMATA_CPF(EPC.CPF_CNPJ)
                                     ELSE EPC.CPF_CNPJ END, 1, 20) CPF_CNPJ_FORMATADO,
       EPC.RG_INSCRICAO, EPC.INSCRICAO_MUNICIPAL, EPC.DATA_EFETIVACAO, EPC.DATA_CADASTRO,
       EPC.DATA_NASCIMENTO, EPC.DATA_CANCELAMENTO, EPC.SITUACAO, EPC.MOTIVO_CANCELAMENTO,
       EPC.SUGESTAO_LIMITE_CREDITO, EPC.SEQUENCIAL_REGIAO_VENDA, EPC.SEQUENCIAL_TABELA_PRECO,
       EPC.USUARIO_CRIACAO, EPC.OBSERVACAO, EPC.CODIGO_REPRESENTANTE, EPC.USUARIO_CRIACAO_EFETIVA,
       EPC.ID_PAIS, P.CODIGO_PAIS, P.DESCRICAO DESCRICAO_PAIS, R.RAZAO_SOCIAL RAZAO_SOCIAL_AGENTE,
       R.NOME_FANTASIA NOME_FANTASIA_AGENTE, TP.NUMERO_TABELA, TP.DESCRICAO DESCRICAO_TABELA_PRECO,
       RV.NOME DESCRICAO_REGIAO_VENDA,
       NULLIF(EPC.CODIGO_REPRESENTANTE || '-' || R.NOME_FANTASIA, '-') DESCRICAO_REPRESENTANTE
  FROM TALDA_VEN.ENTIDADE_PRE_CADASTRO EPC
  LEFT JOIN TALDA_FIS.PAIS P ON P.ID_PAIS = EPC.ID_PAIS
  LEFT JOIN TALDA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = EPC.CODIGO_REPRESENTANTE
  LEFT JOIN TALDA_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = EPC.SEQUENCIAL_TABELA_PRECO
  LEFT JOIN TALDA_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = EPC.SEQUENCIAL_REGIAO_VENDA
 WHERE EPC.SITUACAO = 'P'
   AND (EXISTS (SELECT 1 FROM TALDA_RH.FUNCIONARIO F
                 WHERE F.USERNAME = SESSION_USER AND F.PERMITE_EFETIVAR_PRE_CAD_ENTID = 1)
        OR EPC.USUARIO_CRIACAO = SESSION_USER)) TMP)SQL";

// Columns written back to ENTIDADE_PRE_CADASTRO, from which insereSql and modificaSql build their
// texts. The key ID_ENTIDADE_PRE_CADASTRO is left out because both functions place it themselves.
// What the query adds by join or calculation, such as DESCRICAO_PAIS or CPF_CNPJ_FORMATADO, must
// stay out too, or the statements would name columns the table does not supply.
const QStringList kColunasTabela = {QStringLiteral("ID_ENTIDADE"),
                                    QStringLiteral("RAZAO_SOCIAL"),
                                    QStringLiteral("FANTASIA"),
                                    QStringLiteral("ENDERECO"),
                                    QStringLiteral("ENDERECO_NUMERO"),
                                    QStringLiteral("ENDERECO_COMPLEMENTO"),
                                    QStringLiteral("ENDERECO_BAIRRO"),
                                    QStringLiteral("CIDADE"),
                                    QStringLiteral("CEP"),
                                    QStringLiteral("UF"),
                                    QStringLiteral("E_MAIL"),
                                    QStringLiteral("CAIXA_POSTAL"),
                                    QStringLiteral("FONE"),
                                    QStringLiteral("FAX"),
                                    QStringLiteral("CELULAR"),
                                    QStringLiteral("CONTATO"),
                                    QStringLiteral("TIPO_ENTIDADE"),
                                    QStringLiteral("CPF_CNPJ"),
                                    QStringLiteral("RG_INSCRICAO"),
                                    QStringLiteral("INSCRICAO_MUNICIPAL"),
                                    QStringLiteral("DATA_EFETIVACAO"),
                                    QStringLiteral("DATA_CADASTRO"),
                                    QStringLiteral("DATA_NASCIMENTO"),
                                    QStringLiteral("DATA_CANCELAMENTO"),
                                    QStringLiteral("SITUACAO"),
                                    QStringLiteral("MOTIVO_CANCELAMENTO"),
                                    QStringLiteral("SUGESTAO_LIMITE_CREDITO"),
                                    QStringLiteral("SEQUENCIAL_REGIAO_VENDA"),
                                    QStringLiteral("SEQUENCIAL_TABELA_PRECO"),
                                    QStringLiteral("USUARIO_CRIACAO"),
                                    QStringLiteral("OBSERVACAO"),
                                    QStringLiteral("CODIGO_REPRESENTANTE"),
                                    QStringLiteral("USUARIO_CRIACAO_EFETIVA"),
                                    QStringLiteral("ID_PAIS")};

// Derives the column list and the parameter list from the same sequence, so that the positions
// match: "CIDADE, CEP" on one side stands against ":CIDADE, :CEP" on the other. The two-argument
// arg() fills %1 and %2 in one pass.
QString insereSql() {
    QStringList valores;
    for (const QString& c : kColunasTabela)
        valores << QLatin1Char(':') + c;
    return QStringLiteral(
               "INSERT INTO TALDA_VEN.ENTIDADE_PRE_CADASTRO (ID_ENTIDADE_PRE_CADASTRO, "
               "%1) VALUES (:ID_ENTIDADE_PRE_CADASTRO, %2)")
        .arg(kColunasTabela.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
}

// Writes one pair for each listed column, for example "CEP = :CEP", so a cancellation sends the
// unchanged columns along with the three it alters. The key is not among the pairs; it serves to
// find the row, through the :OLD_ parameter.
QString modificaSql() {
    QStringList pares;
    for (const QString& c : kColunasTabela)
        pares << c + QStringLiteral(" = :") + c;
    return QStringLiteral(
               "UPDATE TALDA_VEN.ENTIDADE_PRE_CADASTRO SET %1 "
               "WHERE ID_ENTIDADE_PRE_CADASTRO = :OLD_ID_ENTIDADE_PRE_CADASTRO")
        .arg(pares.join(QStringLiteral(", ")));
}

plat::Database& sessao() {
    return plat::Database::byName(QStringLiteral("Data_Base"));
}

// Whether the session's user may make pre-registrations effective: the same
// right that shows him every pending row.
bool podeEfetivar() {
    // Asks the database on each call, so a right granted or withdrawn while the window is open
    // counts from the next check. A user without an employee row, or with the flag null or other
    // than 1, gets an empty result and thus false.
    plat::Query q;
    q.sql().setText(
        QStringLiteral("SELECT 1 FROM TALDA_RH.FUNCIONARIO F "
                       "WHERE F.USERNAME = SESSION_USER AND F.PERMITE_EFETIVAR_PRE_CAD_ENTID = 1"));
    q.open();
    return !q.isEmpty();
}

}  // namespace

TF_ConsultaPreCadastroEntidade::TF_ConsultaPreCadastroEntidade(QWidget* owner)
    : forms::TF_Global_Form(owner), MainTable(QStringLiteral("Data_Base")) {
    setObjectName(QStringLiteral("F_ConsultaPreCadastroEntidade"));
    setCaption(QStringLiteral("Consulta Pré Cadastro de Clientes"));
    B_Localiza = ToolBar1->addButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localiza"),
                                     QStringLiteral("Pesquisar"));
    B_Efetivar = ToolBar1->addButton(QStringLiteral("B_Efetivar"), QStringLiteral("&Efetivar"),
                                     QStringLiteral("Efetivar o pré cadastro"));
    B_Cancelar = ToolBar1->addButton(QStringLiteral("B_Cancelar"), QStringLiteral("&Cancelar"),
                                     QStringLiteral("Cancelar o pré cadastro"));
    B_Sair = ToolBar1->addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                 QStringLiteral("Fechar a janela"));
    B_Localiza->onClick = [this](QWidget&) { B_LocalizaClick(); };
    B_Efetivar->onClick = [this](QWidget&) { B_EfetivarClick(); };
    B_Cancelar->onClick = [this](QWidget&) { B_CancelarClick(); };
    B_Sair->onClick = [this](QWidget&) { closeForm(); };

    auto* filtro = new QWidget(body());
    auto* grade = new QGridLayout(filtro);
    grade->addWidget(new QLabel(QStringLiteral("&Campo"), filtro), 0, 0);
    cmbCampo = new plat::ComboBox(QStringLiteral("cmbCampo"), filtro);
    cmbCampo->setDropDownList(true);
    grade->addWidget(cmbCampo, 1, 0);
    grade->addWidget(new QLabel(QStringLiteral("&Operador"), filtro), 0, 1);
    cmbOperador = new plat::ComboBox(QStringLiteral("cmbOperador"), filtro);
    cmbOperador->setDropDownList(true);
    // These texts are compared literally in MontaPredicado and B_LocalizaClick. The first three
    // select a LIKE pattern; the others are put into the SQL as they stand, so a new entry must be
    // a valid comparison operator or get its own branch in both methods.
    cmbOperador->setItems({QStringLiteral("Contendo"), QStringLiteral("Iniciado"),
                           QStringLiteral("Finalizado"), QStringLiteral("="), QStringLiteral("<"),
                           QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">="),
                           QStringLiteral("<>")});
    grade->addWidget(cmbOperador, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("Co&nteúdo"), filtro), 0, 2);
    edtConteudo = new plat::Edit(QStringLiteral("edtConteudo"), filtro);
    edtConteudo->setCharCase(plat::CharCase::Upper);
    grade->addWidget(edtConteudo, 1, 2);
    grade->setColumnStretch(2, 1);
    bodyLayout()->addWidget(filtro);

    MainTable.setName(QStringLiteral("MainTable"));
    MainTable.sql().setText(QString::fromUtf8(kPreCadastros));
    // post() then keeps a change in the local cache until applyUpdates() sends it, with the
    // statements that UPD_MainTable supplies for the joined SELECT.
    MainTable.setCachedUpdates(true);
    UPD_MainTable.insertSql().setText(insereSql());
    UPD_MainTable.modifySql().setText(modificaSql());
    UPD_MainTable.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_VEN.ENTIDADE_PRE_CADASTRO "
                       "WHERE ID_ENTIDADE_PRE_CADASTRO = :OLD_ID_ENTIDADE_PRE_CADASTRO"));
    MainTable.setUpdateObject(&UPD_MainTable);

    DBGrid1 = new plat::DBGrid(QStringLiteral("DBGrid1"), body());
    // The titles also fill the field box, and B_LocalizaClick maps the chosen title back to its
    // fieldName, so they must stay unique: with two equal titles the later column would win.
    // Searching by CPF/CNPJ compares with the formatted text, as the column behind that title is
    // CPF_CNPJ_FORMATADO.
    DBGrid1->setColumns(
        {plat::GridColumn(QStringLiteral("ID_ENTIDADE_PRE_CADASTRO"),
                          QStringLiteral("Pré Cadastro"), 80),
         plat::GridColumn(QStringLiteral("ID_ENTIDADE"), QStringLiteral("Entidade"), 70),
         plat::GridColumn(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Razão Social"), 220),
         plat::GridColumn(QStringLiteral("FANTASIA"), QStringLiteral("Nome Fantasia"), 160),
         plat::GridColumn(QStringLiteral("CPF_CNPJ_FORMATADO"), QStringLiteral("CPF/CNPJ"), 130),
         plat::GridColumn(QStringLiteral("RG_INSCRICAO"), QStringLiteral("Inscrição Estadual"),
                          110),
         plat::GridColumn(QStringLiteral("DESCRICAO_REPRESENTANTE"), QStringLiteral("Agente"), 160),
         plat::GridColumn(QStringLiteral("USUARIO_CRIACAO"), QStringLiteral("Usuário Pré Cad."),
                          100),
         plat::GridColumn(QStringLiteral("USUARIO_CRIACAO_EFETIVA"),
                          QStringLiteral("Usuário Criação"), 100),
         plat::GridColumn(QStringLiteral("DATA_EFETIVACAO"), QStringLiteral("Data Efetivação"),
                          100),
         plat::GridColumn(QStringLiteral("DATA_CANCELAMENTO"), QStringLiteral("Data Cancelamento"),
                          100)});
    DBGrid1->setDataSource(&DS_MainTable);
    DBGrid1->setReadOnly(true);
    bodyLayout()->addWidget(DBGrid1, 1);
    resize(980, 520);
}

// MainTable and DS_MainTable are members and are destroyed right after this body, whereas Qt would
// delete the grid later, as a child widget. Deleting it here also takes it off its parent's child
// list, so it is not deleted twice.
TF_ConsultaPreCadastroEntidade::~TF_ConsultaPreCadastroEntidade() {
    // The grid goes before the dataset it shows.
    delete DBGrid1;
    DBGrid1 = nullptr;
}

// Needs the grid's columns, which the constructor sets. Index 1 is "Razão Social" and operator 0
// is "Contendo", so a first search looks inside the company name. The statement is saved here
// before a search adds its WHERE and ORDER BY.
void TF_ConsultaPreCadastroEntidade::FormShow() {
    QStringList campos;
    for (const plat::GridColumn& c : DBGrid1->columns())
        campos << c.title;
    cmbCampo->setItems(campos);
    cmbCampo->setItemIndex(1);
    cmbOperador->setItemIndex(0);
    sqlAntiga = MainTable.sql().text();
}

// Gives the right-hand part of the condition: "Iniciado" becomes "LIKE :CONTEUDO" and ">=" becomes
// ">= :CONTEUDO". The percent signs are not added here; B_LocalizaClick puts them into the bound
// value.
QString TF_ConsultaPreCadastroEntidade::MontaPredicado(const QString& operador) const {
    if (operador == QLatin1String("Contendo") || operador == QLatin1String("Iniciado") ||
        operador == QLatin1String("Finalizado"))
        return QStringLiteral("LIKE :CONTEUDO");
    return operador + QStringLiteral(" :CONTEUDO");
}

// Builds the text from sqlAntiga instead of the current one, so conditions do not pile up from
// search to search. With "Razão Social", "Contendo" and "silva" it appends WHERE UPPER
// (CAST(TMP.RAZAO_SOCIAL AS varchar)) LIKE :CONTEUDO and binds %SILVA%. With blank content the
// whole pending list is loaded.
void TF_ConsultaPreCadastroEntidade::B_LocalizaClick() {
    exetutandoLocalizar = true;
    B_Efetivar->setVisible(podeEfetivar());
    QString campo;
    for (const plat::GridColumn& c : DBGrid1->columns()) {
        if (c.title == cmbCampo->text())
            campo = c.fieldName;
    }
    if (sqlAntiga.isEmpty())
        sqlAntiga = MainTable.sql().text();
    MainTable.close();
    const QString conteudo = edtConteudo->text().trimmed().toUpper();
    const QString operador = cmbOperador->text();
    QString texto = sqlAntiga.trimmed();
    // The outer query around TMP has no WHERE of its own, so one can simply be appended. The cast
    // lets a single text parameter serve number and date columns too. The same test is repeated
    // below because :CONTEUDO is in the statement in this case alone.
    if (!conteudo.isEmpty() && !campo.isEmpty()) {
        // The field comes from the grid's own columns; the content is bound.
        texto += QStringLiteral(" WHERE UPPER (CAST(TMP.%1 AS varchar)) %2")
                     .arg(campo, MontaPredicado(operador));
    }
    texto += QStringLiteral(" ORDER BY TMP.ID_ENTIDADE_PRE_CADASTRO ");
    MainTable.sql().setText(texto);
    if (!conteudo.isEmpty() && !campo.isEmpty()) {
        QString valor = conteudo;
        if (operador == QLatin1String("Contendo"))
            valor = QLatin1Char('%') + conteudo + QLatin1Char('%');
        else if (operador == QLatin1String("Iniciado"))
            valor = conteudo + QLatin1Char('%');
        else if (operador == QLatin1String("Finalizado"))
            valor = QLatin1Char('%') + conteudo;
        plat::Param& p = MainTable.paramByName(QStringLiteral("CONTEUDO"));
        p.setDataType(plat::FieldType::String);
        p.setValue(plat::Value(valor));
    }
    try {
        MainTable.open();
    } catch (...) {
        exetutandoLocalizar = false;
        throw;
    }
    exetutandoLocalizar = false;
}

// Runs the database function for the current row and then opens the resulting party in the detail
// form. The id is copied first, as both the call and the later look-up need it. Errors pass
// through to B_EfetivarClick.
void TF_ConsultaPreCadastroEntidade::efetiva() {
    const plat::Value id =
        MainTable.fieldByName(QStringLiteral("ID_ENTIDADE_PRE_CADASTRO")).value();
    plat::Query chamada(QStringLiteral("Data_Base"));
    chamada.sql().setText(QStringLiteral(
        "SELECT PKG_ENTIDADE.EFETIVAR_PRE_CADASTRO_CLIENTE(CAST(:ID_ENTIDADE_PRE_CADASTRO AS "
        "numeric)) FROM DUAL"));
    chamada.paramByName(QStringLiteral("ID_ENTIDADE_PRE_CADASTRO")).setValue(id);
    // Opening the SELECT is what executes the function; its result is not read. The commit comes
    // before the detail form opens, so the transaction is not held while the user works in the
    // modal window.
    chamada.open();
    chamada.close();
    // The effectuation ends the session's work, as its block did.
    if (sessao().inTransaction())
        sessao().commit();
    const plat::Value entidade = frame::LookupValue(
        QStringLiteral("TALDA_VEN.ENTIDADE_PRE_CADASTRO"), QStringLiteral("ID_ENTIDADE"),
        QStringLiteral("ID_ENTIDADE_PRE_CADASTRO"), QString(), id);
    auto* detalhe = plat::Form::create<TF_Entidade2_Detalhe>(this);
    try {
        detalhe->PreparaDetalhe(entidade.toInt(), false);
        detalhe->situacao = QStringLiteral("A");
        detalhe->showModal();
    } catch (...) {
        detalhe->release();
        throw;
    }
    detalhe->release();
}

// Checks the right again at the click, since the button's visibility dates from the last search. A
// standard exception is reported in a message rather than thrown on, and the list is reloaded
// after success and after a reported failure alike.
void TF_ConsultaPreCadastroEntidade::B_EfetivarClick() {
    if (!MainTable.active() || MainTable.isEmpty() || !podeEfetivar())
        return;
    try {
        efetiva();
    } catch (const std::exception& e) {
        // A failed call leaves the session's transaction aborted: undo it.
        if (sessao().inTransaction())
            sessao().rollback();
        plat::messageDlg(QStringLiteral("Falha ao efetivar Pré Cadastro de Cliente.\r") +
                             QString::fromUtf8(e.what()),
                         plat::MsgType::Error, plat::Btn::Ok);
    }
    B_LocalizaClick();
}

void TF_ConsultaPreCadastroEntidade::B_CancelarClick() {
    if (!B_Cancelar->isEnabled() || !MainTable.active() || MainTable.isEmpty())
        return;
    auto* dialogo = plat::Form::create<TF_PreCadastroEntidadeMotivoCancelamento>(this);
    // Shared ending of the exits below: gives up the dialog, then reloads the list with the filter
    // still in the boxes.
    auto fim = [&] {
        dialogo->release();
        B_LocalizaClick();
    };
    try {
        if (MainTable.fieldByName(QStringLiteral("SITUACAO")).asString() != QLatin1String("P")) {
            plat::messageDlg(QStringLiteral("ATENÇÃO! Somente poderá ser cancelado um Pré "
                                            "Cadastro que esteja com a situação Pendente. Por "
                                            "favor verifique."),
                             plat::MsgType::Error, plat::Btn::Ok);
            fim();
            return;
        }
        // The row enters edit mode before the dialog is shown and stays in it meanwhile, so an
        // answer other than Ok has to end in cancel().
        if (!MainTable.editing())
            MainTable.edit();
        if (dialogo->showModal() == plat::mrOk) {
            MainTable.fieldByName(QStringLiteral("MOTIVO_CANCELAMENTO"))
                .setAsString(dialogo->mmMotivoCancelamento->text());
            MainTable.fieldByName(QStringLiteral("DATA_CANCELAMENTO"))
                .setValue(plat::Value(frame::ServerNow()));
            MainTable.fieldByName(QStringLiteral("SITUACAO")).setAsString(QStringLiteral("C"));
            // post() stores the three changed fields in the cache, applyUpdates() writes them with
            // the UPDATE from modificaSql, and commitUpdates() then clears the cache. After that
            // the row no longer meets SITUACAO = 'P' and drops out on reload.
            MainTable.post();
            MainTable.applyUpdates();
            MainTable.commitUpdates();
        } else {
            MainTable.cancel();
        }
    } catch (...) {
        // Leaves edit mode first and then throws away what post() may have cached, so a failed
        // cancellation is not sent again with a later update.
        if (MainTable.editing())
            MainTable.cancel();
        MainTable.cancelUpdates();
        fim();
        throw;
    }
    fim();
}

}  // namespace registry
