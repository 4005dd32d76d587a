/*
 * Drives the accounting part of the client screen: it looks up a ledger account for the client,
 * checks the one typed, and asks the database to create an analytic account under a chosen
 * synthetic one. Lookups go through abreConta, which returns an opened query, and results land in
 * fields of tela_.qryCliente, the dataset shared with the screen. Selecting the tab decides
 * whether the creation panel shows and is enabled. Confirming saves the client, creates the
 * account, commits, reloads the client's account and resets the panel, in that order. Refused
 * input ends in a SilentAbort after the user has been told.
 */
#include "registry/U_Entidade2_Cliente_Contabilidade.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Error.h"
#include "db/Query.h"
#include "frame/Rotinas.h"
#include "frame/U_TALDA.h"
#include "registry/PesquisaComValores.h"
#include "registry/U_Entidade2_Cliente.h"
#include "ui/Dialogs.h"

namespace registry {

namespace {

// The company and the companies of its group, for a company bound as :EMPRESA.
const QString kGrupoEmpresaConta = QStringLiteral(
    "(SELECT CAST(:EMPRESA AS numeric)\n"
    "  UNION SELECT F.CODIGO_EMPRESA FROM TALDA_FIS.FILIAL F\n"
    "         WHERE F.CODIGO_EMPRESA_FILIAL = CAST(:EMPRESA AS numeric)\n"
    "            OR F.CODIGO_EMPRESA = CAST(:EMPRESA AS numeric))");

// Edit backgrounds set by HabilitaContaSintetica: white while the synthetic account can be typed,
// grey while it is locked.
const QColor kJanelaConta(Qt::white);
const QColor kBotaoConta(0xF0, 0xF0, 0xF0);

// The text is set before paramByName is used, because the parameters come from the text, and the
// query opens last, once they all have values. A name is passed once even when the text repeats
// it, as :EMPRESA does in the group subquery. The caller owns the result, and field values must be
// read while that pointer is alive.
std::unique_ptr<plat::Query> abreConta(const QString& sql,
                                       const QList<QPair<QString, plat::Value>>& params) {
    auto q = std::make_unique<plat::Query>();
    q->sql().setText(sql);
    for (const auto& [nome, valor] : params)
        q->paramByName(nome).setValue(valor);
    q->open();
    return q;
}

// Used for message text only. The code is trimmed and upper-cased before the lookup, so " d "
// gives "Despesas"; a code outside the table gives an empty string, which leaves the quotes in the
// message empty.
QString nomeTipoConta(const QString& tipo) {
    static const QHash<QString, QString> nomes = {{QStringLiteral("D"), QStringLiteral("Despesas")},
                                                  {QStringLiteral("R"), QStringLiteral("Receitas")},
                                                  {QStringLiteral("C"), QStringLiteral("Custo")},
                                                  {QStringLiteral("A"), QStringLiteral("Ativo")},
                                                  {QStringLiteral("P"), QStringLiteral("Passivo")}};
    return nomes.value(tipo.trimmed().toUpper());
}

// Asks a function of pkg_parametro_cliente a yes/no question. The function name goes into the text
// through %1 because an identifier cannot be a bound parameter, so pass literals from the code and
// not user input. Just an exact "S" counts as yes; no row, a null or another letter is a no.
bool simConta(const QString& funcao, const plat::Value& empresa, const plat::Value& cliente) {
    auto q =
        abreConta(QStringLiteral("SELECT pkg_parametro_cliente.%1(CAST(:EMPRESA AS numeric),\n"
                                 "       CAST(:CLIENTE AS numeric)) AS resultado FROM TALDA.DUAL")
                      .arg(funcao),
                  {{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("CLIENTE"), cliente}});
    return !q->isEmpty() && q->field(0).asString() == QLatin1String("S");
}

// Shows the warning, gives the focus back and leaves by exception, so code after a call can rely
// on the refused condition being false. SilentAbort is thrown because the message has already been
// shown here.
[[noreturn]] void recusaConta(QWidget* edit, const QString& aviso) {
    plat::messageDlg(aviso, plat::MsgType::Warning, plat::Btn::Ok);
    // The edit may sit on a hidden tab or be locked, in which case the focus stays where it is.
    if (edit->isVisible() && edit->isEnabled())
        edit->setFocus();
    throw plat::SilentAbort();
}

// An empty client dataset yields a null value, which the callers then bind as the client code.
plat::Value clienteConta(plat::DataSet& c) {
    return c.isEmpty() ? plat::Value() : c.fieldByName(QStringLiteral("CODIGO_CLIENTE")).value();
}

}  // namespace

// Adds its widgets to a tab the screen has already built, so tsContabilidade and dbeConta must
// exist, with their layouts, before this runs. The handlers capture this, so the object must stay
// at the same address and live as long as those widgets can raise events.
TAbaClienteContabilidade::TAbaClienteContabilidade(TF_Entidade2_Cliente& tela) : tela_(tela) {
    plat::TabSheet* aba = tela.tsContabilidade;
    // The search button beside the account edit.
    QWidget* linha = tela.dbeConta->parentWidget();
    b_conta_contabil =
        new plat::SpeedButton(QStringLiteral("b_conta_contabil"), QStringLiteral("..."), linha);
    // The cast is unchecked: the row holding dbeConta must use a box layout. The index of the edit
    // plus one puts the button directly to its right; with the edit at 1, the button goes in at 2.
    static_cast<QBoxLayout*>(linha->layout())
        ->insertWidget(linha->layout()->indexOf(tela.dbeConta) + 1, b_conta_contabil);

    pnlContaAnalitica = new plat::Panel(QStringLiteral("pnlContaAnalitica"), aba);
    auto* h = new QHBoxLayout(pnlContaAnalitica);
    h->addWidget(new plat::Label(QString(), QStringLiteral("Criar Conta Analítica Automaticamente"),
                                 pnlContaAnalitica));
    Edt_ContaSintetica = new plat::Edit(QStringLiteral("Edt_ContaSintetica"), pnlContaAnalitica);
    h->addWidget(Edt_ContaSintetica);
    SpB_ContaSintetica = new plat::SpeedButton(QStringLiteral("SpB_ContaSintetica"),
                                               QStringLiteral("..."), pnlContaAnalitica);
    h->addWidget(SpB_ContaSintetica);
    Lbl_ContaAnalitica =
        new plat::Label(QStringLiteral("Lbl_ContaAnalitica"), QString(), pnlContaAnalitica);
    // The stretch of 1 gives the account description the spare width of the row.
    h->addWidget(Lbl_ContaAnalitica, 1);
    SpB_ConfirmaContaAnalitica =
        new plat::SpeedButton(QStringLiteral("SpB_ConfirmaContaAnalitica"),
                              QStringLiteral("Confirma"), pnlContaAnalitica);
    h->addWidget(SpB_ConfirmaContaAnalitica);
    // Position 1 makes the panel the second item of the tab, and the cast needs that tab to have a
    // vertical box layout. The panel starts hidden until abaSelecionada has read the parameters.
    static_cast<QVBoxLayout*>(aba->layout())->insertWidget(1, pnlContaAnalitica);
    pnlContaAnalitica->setVisible(false);

    tela.dbeConta->onExit = [this](QWidget&) { dbeContaExit(); };
    b_conta_contabil->onClick = [this](QWidget&) { b_conta_contabilClick(); };
    tela.dbeConta->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && b_conta_contabil->isEnabled())
            b_conta_contabil->click();
    };
    Edt_ContaSintetica->onExit = [this](QWidget&) { Edt_ContaSinteticaExit(); };
    SpB_ContaSintetica->onClick = [this](QWidget&) { SpB_ContaSinteticaClick(); };
    Edt_ContaSintetica->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3)
            SpB_ContaSintetica->click();
    };
    SpB_ConfirmaContaAnalitica->onClick = [this](QWidget&) { SpB_ConfirmaContaAnaliticaClick(); };
}

// Counts the active last-level accounts enabled for clients and warns when there are none. A null
// company is turned into 0, and 0 switches the company filter off, so both count over all
// companies. It only informs: nothing is returned or thrown, and the caller carries on.
void TAbaClienteContabilidade::VerificaPermissaoContaCliente(const plat::Value& empresa) {
    auto q = abreConta(
        QStringLiteral("SELECT COUNT(*) FROM TALDA_FIS.CONTA_CONTABIL C\n"
                       "  JOIN TALDA_FIS.CONTA_CONTABIL_CLIENTE CC\n"
                       "    ON CC.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL\n"
                       " WHERE C.ATIVA = 1\n"
                       "   AND PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0\n"
                       "   AND (CAST(:EMPRESA AS numeric) = 0\n"
                       "        OR C.CODIGO_EMPRESA = CAST(:EMPRESA AS numeric))"),
        {{QStringLiteral("EMPRESA"), empresa.isNull() ? plat::Value(0) : empresa}});
    // COUNT(*) without grouping gives one row even when nothing matches, so the field can be read
    // without an isEmpty test.
    if (q->field(0).asInteger() == 0)
        plat::messageDlg(QStringLiteral("Atenção: Usuário sem permissão, Por Favor verifique nos "
                                        "parâmetros contábeis Aba \"Contas de Entidades\"."),
                         plat::MsgType::Information, plat::Btn::Ok);
}

// One parameter row with both flags set, in the company or its group, is enough. For company 3 and
// a FILIAL row with CODIGO_EMPRESA 5 and CODIGO_EMPRESA_FILIAL 3, the group is 3 and 5, so a row
// of company 5 turns the feature on for 3. The first SELECT of the group keeps the company itself
// in the list when FILIAL has no row for it.
bool TAbaClienteContabilidade::UtilizaContaAnaliticaAutomatica(const plat::Value& empresa) {
    auto q = abreConta(QStringLiteral("SELECT 1 FROM TALDA_FIS.PARAMETROS P\n"
                                      " WHERE P.CRIAR_CONTA_ANALIT_CLIENTE = 1\n"
                                      "   AND P.UTILIZA_CONTAS_ANALITICAS = 1\n"
                                      "   AND P.CODIGO_EMPRESA IN ") +
                           kGrupoEmpresaConta + QStringLiteral("\n LIMIT 1"),
                       {{QStringLiteral("EMPRESA"), empresa}});
    return !q->isEmpty();
}

bool TAbaClienteContabilidade::ExisteContaContabilCliente(const plat::Value& empresa,
                                                          const plat::Value& cliente) {
    return simConta(QStringLiteral("existe_conta_contabil_cliente"), empresa, cliente);
}

bool TAbaClienteContabilidade::ExisteContaVinculada(const plat::Value& empresa,
                                                    const plat::Value& cliente) {
    return simConta(QStringLiteral("existe_conta_vinculada"), empresa, cliente);
}

// Compares the type of the synthetic account with the parameterised one and shows the warning
// itself, so a caller that gets false must not add another message.
bool TAbaClienteContabilidade::ValidaTipoClassificacaoConta(const QString& tipo,
                                                            const plat::Value& empresa) {
    auto q = abreConta(QStringLiteral("SELECT DISTINCT P.TIPO_CLASSIFICACAO_CLIENTE\n"
                                      "  FROM TALDA_FIS.PARAMETROS P\n"
                                      " WHERE P.CRIAR_CONTA_ANALIT_CLIENTE = 1\n"
                                      "   AND P.UTILIZA_CONTAS_ANALITICAS = 1\n"
                                      "   AND P.CODIGO_EMPRESA IN ") +
                           kGrupoEmpresaConta + QStringLiteral("\n ORDER BY 1"),
                       {{QStringLiteral("EMPRESA"), empresa}});
    // With no automatic-account parameters in the group there is nothing to compare against, and
    // the type is accepted.
    if (q->isEmpty())
        return true;
    // Both sides are trimmed, so a code padded with blanks, such as "A ", still equals "A".
    const QString parametrizado = q->field(0).asString().trimmed();
    if (parametrizado == tipo.trimmed())
        return true;
    plat::messageDlg(QStringLiteral("Atenção! O Tipo da Conta Sintética Informada \"%1\" não é o "
                                    "mesmo tipo de conta parametrizado em Parâmetros Contábil, Aba "
                                    "Contas Contábeis/Conta Analítica Automática/Cliente \"%2\".")
                         .arg(nomeTipoConta(tipo), nomeTipoConta(parametrizado)),
                     plat::MsgType::Warning, plat::Btn::Ok);
    return false;
}

// The SELECT is opened for what the database function does, and its result is dropped. If opening
// it throws, the commit below is not reached. Callers should have saved the client first, because
// the commit covers whatever is pending in that transaction.
void TAbaClienteContabilidade::InsereContaAnaliticaCliente(double sintetica,
                                                           const plat::Value& empresa,
                                                           const plat::Value& cliente) {
    abreConta(QStringLiteral("SELECT pkg_parametro_cliente.insere_conta_analitica_cliente(\n"
                             "    CAST(:CODIGO_EMPRESA AS numeric), CAST(:CODIGO_CLIENTE AS "
                             "numeric),\n"
                             "    CAST(:CODIGO_CONTA_SINTETICA AS numeric))"),
              {{QStringLiteral("CODIGO_EMPRESA"), empresa},
               {QStringLiteral("CODIGO_CLIENTE"), cliente},
               {QStringLiteral("CODIGO_CONTA_SINTETICA"), sintetica}});
    // The creation commits the party's transaction; the edit goes on in a new one.
    tela_.ConfirmaTransacaoEntidade();
}

// Pushes the current client row out of the dataset and leaves it in edit mode again, so the screen
// and later steps can go on writing to fields.
void TAbaClienteContabilidade::gravaCliente() {
    plat::DataSet& c = tela_.qryCliente;
    // A row that is only being browsed is put in edit mode first, so that post has an open edit to
    // close.
    if (!c.editing())
        c.edit();
    c.post();
    c.applyUpdates();
    c.commitUpdates();
    c.edit();
}

// Copies the account now linked to the client in the database into the screen's dataset, then
// saves that row. Called after the creation has been committed, so it picks up the link the
// database made.
void TAbaClienteContabilidade::CarregaContaContabilCliente(const plat::Value& cliente) {
    auto q = abreConta(QStringLiteral("SELECT C.CODIGO_CONTA_CONTABIL, CC.CONTA, CC.DESCRICAO\n"
                                      "  FROM TALDA_FIN.CLIENTE C\n"
                                      "  JOIN TALDA_FIS.CONTA_CONTABIL CC\n"
                                      "    ON CC.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL\n"
                                      " WHERE C.CODIGO_CLIENTE = CAST(:CLIENTE AS numeric)"),
                       {{QStringLiteral("CLIENTE"), cliente}});
    // The inner join gives no row when the client has no linked account; the fields on screen then
    // keep their values and nothing is saved.
    if (q->isEmpty())
        return;
    plat::DataSet& c = tela_.qryCliente;
    if (!c.editing())
        c.edit();
    c.fieldByName(QStringLiteral("CONTA"))
        .setValue(q->fieldByName(QStringLiteral("CONTA")).value());
    c.fieldByName(QStringLiteral("DESCRICAO_CONTA"))
        .setValue(q->fieldByName(QStringLiteral("DESCRICAO")).value());
    gravaCliente();
}

// Puts the creation panel in its starting state: typed account and description are cleared, and
// the controls open only for an editable client that has no ledger account yet. Being read-only is
// tested first, which spares the database call.
void TAbaClienteContabilidade::HabilitaContaSintetica() {
    Edt_ContaSintetica->clear();
    Lbl_ContaAnalitica->setCaption(QString());
    // Only looking at the client creates no account.
    const bool habilita =
        !tela_.somenteLeitura() &&
        !ExisteContaContabilCliente(frame::CurrentCompany(), clienteConta(tela_.qryCliente));
    Edt_ContaSintetica->setEnabled(habilita);
    Edt_ContaSintetica->setColor(habilita ? kJanelaConta : kBotaoConta);
    SpB_ContaSintetica->setEnabled(habilita);
    SpB_ConfirmaContaAnalitica->setEnabled(habilita);
}

// Runs the parameter query again at each selection, so a changed setting shows up when the user
// returns to the tab. Where the panel is in use, coming back also clears a synthetic account typed
// but not confirmed.
void TAbaClienteContabilidade::abaSelecionada() {
    const bool usa = UtilizaContaAnaliticaAutomatica(frame::CurrentCompany());
    pnlContaAnalitica->setVisible(usa);
    if (usa)
        HabilitaContaSintetica();
}

// Validates the account in the dataset and fills in its description. It runs when the edit is left
// and is also called by b_conta_contabilClick. Outside edit mode nothing can have been typed, so
// it does not query.
void TAbaClienteContabilidade::dbeContaExit() {
    plat::DataSet& c = tela_.qryCliente;
    if (!c.editing())
        return;
    plat::Field& conta = c.fieldByName(QStringLiteral("CONTA"));
    // A cleared account is allowed; its description is cleared with it so that the old text does
    // not stay beside an empty number.
    if (conta.isNull()) {
        c.fieldByName(QStringLiteral("DESCRICAO_CONTA")).setValue(plat::Value());
        return;
    }
    // Accounts of the company's group only, the company's own first.
    auto q = abreConta(
        QStringLiteral("SELECT C.DESCRICAO FROM TALDA_FIS.CONTA_CONTABIL C\n"
                       "  JOIN TALDA_FIS.CONTA_CONTABIL_CLIENTE CC\n"
                       "    ON CC.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL\n"
                       " WHERE C.CONTA = CAST(:CONTA AS numeric) AND C.ATIVA = 1\n"
                       "   AND PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0\n"
                       "   AND C.CODIGO_EMPRESA IN ") +
            kGrupoEmpresaConta +
            QStringLiteral("\n ORDER BY CASE WHEN C.CODIGO_EMPRESA = CAST(:EMPRESA AS numeric)\n"
                           "               THEN 0 ELSE 1 END LIMIT 1"),
        {{QStringLiteral("CONTA"), conta.value()},
         {QStringLiteral("EMPRESA"), frame::CurrentCompany()}});
    // The CASE gives the current company 0 and the others 1, and LIMIT 1 keeps the first row: if
    // companies 3 and 5 both have the account and 3 is current, the description comes from 3. No
    // row means the account is unknown, inactive, has children or is not enabled for clients, and
    // one message covers these cases. recusaConta throws, so the line after it has a row to read.
    if (q->isEmpty())
        recusaConta(tela_.dbeConta,
                    QStringLiteral("Conta não parametrizada, ou não existe no Morvanti"));
    c.fieldByName(QStringLiteral("DESCRICAO_CONTA")).setValue(q->field(0).value());
}

// Looks for an account by description among those dbeContaExit would accept; the two queries share
// their conditions and should change together.
void TAbaClienteContabilidade::b_conta_contabilClick() {
    // The 0 asks about all companies, not just the current one.
    VerificaPermissaoContaCliente(0);
    if (tela_.dbeConta->isVisible() && tela_.dbeConta->isEnabled())
        tela_.dbeConta->setFocus();
    const plat::Value v = PesquisaComValores(
        QStringLiteral("SELECT DISTINCT C.DESCRICAO \"Descrição\", C.CONTA \"Conta\",\n"
                       "       C.CLASSIFICACAO \"Classificação\"\n"
                       "  FROM TALDA_FIS.CONTA_CONTABIL C\n"
                       "  JOIN TALDA_FIS.CONTA_CONTABIL_CLIENTE CC\n"
                       "    ON CC.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL\n"
                       " WHERE C.ATIVA = 1 AND UPPER(C.DESCRICAO) LIKE :WordSearch\n"
                       "   AND PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0\n"
                       "   AND C.CODIGO_EMPRESA IN ") +
            kGrupoEmpresaConta + QStringLiteral("\n ORDER BY 3"),
        2, {{QStringLiteral("EMPRESA"), frame::CurrentCompany()}});
    // A null means nothing was chosen, and the client is left untouched, not even put in edit
    // mode.
    if (v.isNull())
        return;
    plat::DataSet& c = tela_.qryCliente;
    if (!c.editing())
        c.edit();
    c.fieldByName(QStringLiteral("CONTA")).setValue(v);
    // The value was set by code, so the exit check is called directly to bring in the description.
    dbeContaExit();
}

// Checks the synthetic account typed and shows its description as confirmation. The query filters
// neither on ATIVA nor on children, so that an existing but unsuitable account gets its own
// message instead of "não cadastrada".
void TAbaClienteContabilidade::Edt_ContaSinteticaExit() {
    const QString texto = Edt_ContaSintetica->text().trimmed();
    // Leaving the edit empty is accepted here; SpB_ConfirmaContaAnaliticaClick is what insists on
    // an account.
    if (texto.isEmpty()) {
        Lbl_ContaAnalitica->setCaption(QString());
        return;
    }
    const plat::Value empresa = frame::CurrentCompany();
    auto q = abreConta(
        QStringLiteral("SELECT C.CODIGO_CONTA_CONTABIL, C.DESCRICAO, C.CONTA, C.ATIVA,\n"
                       "       C.TIPO_CLASSIFICACAO,\n"
                       "       PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) AS "
                       "POSSUI_FILHOS\n"
                       "  FROM TALDA_FIS.CONTA_CONTABIL C\n"
                       " WHERE C.CONTA = CAST(:CONTA AS numeric) AND C.CODIGO_EMPRESA IN ") +
            kGrupoEmpresaConta +
            QStringLiteral("\n ORDER BY CASE WHEN C.CODIGO_EMPRESA = CAST(:EMPRESA AS numeric)\n"
                           "               THEN 0 ELSE 1 END LIMIT 1"),
        {{QStringLiteral("CONTA"), frame::TextoParaNumero(texto, 0)},
         {QStringLiteral("EMPRESA"), empresa}});
    // Every refusal clears the description, so none remains beside a rejected number, and then
    // throws. The checks below rely on that: once the empty case has thrown, the field reads have
    // a row.
    const auto recusa = [this](const QString& aviso) {
        Lbl_ContaAnalitica->setCaption(QString());
        if (!aviso.isEmpty())
            plat::messageDlg(aviso, plat::MsgType::Warning, plat::Btn::Ok);
        if (Edt_ContaSintetica->isVisible() && Edt_ContaSintetica->isEnabled())
            Edt_ContaSintetica->setFocus();
        throw plat::SilentAbort();
    };
    if (q->isEmpty())
        recusa(QStringLiteral("Atenção! Conta não cadastrada."));
    if (q->fieldByName(QStringLiteral("ATIVA")).asInteger() == 0)
        recusa(QStringLiteral("Atenção! Conta cadastrada e não ativa."));
    // An account without children is analytic and cannot take a new one beneath it. For example,
    // ATIVA 1 and POSSUI_FILHOS 0 passes the two checks above and stops here.
    if (q->fieldByName(QStringLiteral("POSSUI_FILHOS")).asInteger() == 0)
        recusa(QStringLiteral("Atenção! A conta não é Sintética."));
    // The empty text keeps recusa from showing a second message, since the type check has already
    // shown its own.
    if (!ValidaTipoClassificacaoConta(
            q->fieldByName(QStringLiteral("TIPO_CLASSIFICACAO")).asString(), empresa))
        recusa(QString());
    Lbl_ContaAnalitica->setCaption(q->fieldByName(QStringLiteral("DESCRICAO")).asString());
}

// Offers only active accounts with children whose type is parameterised in the group, sorted by
// classification, the third column.
void TAbaClienteContabilidade::SpB_ContaSinteticaClick() {
    const plat::Value v = PesquisaComValores(
        QStringLiteral("SELECT DISTINCT C.DESCRICAO \"Descrição\", C.CONTA \"Conta\",\n"
                       "       C.CLASSIFICACAO \"Classificação\"\n"
                       "  FROM TALDA_FIS.CONTA_CONTABIL C\n"
                       " WHERE C.ATIVA = 1 AND UPPER(C.DESCRICAO) LIKE :WordSearch\n"
                       "   AND PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 1\n"
                       "   AND C.TIPO_CLASSIFICACAO IN (\n"
                       "       SELECT P.TIPO_CLASSIFICACAO_CLIENTE FROM TALDA_FIS.PARAMETROS P\n"
                       "        WHERE P.CRIAR_CONTA_ANALIT_CLIENTE = 1\n"
                       "          AND P.UTILIZA_CONTAS_ANALITICAS = 1\n"
                       "          AND P.CODIGO_EMPRESA IN ") +
            kGrupoEmpresaConta + QStringLiteral(")\n ORDER BY 3"),
        2, {{QStringLiteral("EMPRESA"), frame::CurrentCompany()}});
    if (v.isNull())
        return;
    // The chosen number goes through the edit as text and then through the same check as a typed
    // one.
    Edt_ContaSintetica->setText(v.toString());
    Edt_ContaSinteticaExit();
}

// Creates the analytic account after up to two confirmations. A failure leaves by exception, so
// the success message, the reload and the panel reset happen only after the creation and its
// commit.
void TAbaClienteContabilidade::SpB_ConfirmaContaAnaliticaClick() {
    // Saved first so that the database function works on the client as it stands on screen. This
    // comes before the checks, so the save has been done even if the user then answers no.
    gravaCliente();
    const QString texto = Edt_ContaSintetica->text().trimmed();
    if (texto.isEmpty()) {
        plat::messageDlg(QStringLiteral("Conta Sintética não foi informada. Por Favor Verifique."),
                         plat::MsgType::Error, plat::Btn::Ok);
        return;
    }
    if (plat::messageDlg(QStringLiteral("Deseja incluir Conta Contábil Automaticamente?"),
                         plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes)
        return;
    const plat::Value empresa = frame::CurrentCompany();
    const plat::Value cliente = clienteConta(tela_.qryCliente);
    // The second question appears only when an account is already linked, because the && skips the
    // message otherwise.
    if (ExisteContaVinculada(empresa, cliente) &&
        plat::messageDlg(
            QStringLiteral("Já existe Conta Contábil vinculada a este Cliente! Deseja substituir?"),
            plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes)
        return;
    try {
        InsereContaAnaliticaCliente(frame::TextoParaNumero(texto, 0), empresa, cliente);
    } catch (const plat::SilentAbort&) {
        // This handler stands first so that the broader ones below cannot wrap the abort in a new
        // error and show a second message.
        throw;  // a failed commit, already told
    } catch (const plat::Error& e) {
        throw plat::Error(
            QStringLiteral("Ocorreu erro ao incluir Conta Contábil Automaticamente \r") +
            e.message());
    } catch (const std::exception& e) {
        throw plat::Error(
            QStringLiteral("Ocorreu erro ao incluir Conta Contábil Automaticamente \r") +
            QString::fromUtf8(e.what()));
    }
    plat::messageDlg(QStringLiteral("Processo realizado com sucesso."), plat::MsgType::Information,
                     plat::Btn::Ok);
    // The client fields are refreshed before the panel is reset, and the account list is closed
    // and reopened because a new parameter value takes effect when the query opens.
    CarregaContaContabilCliente(cliente);
    plat::Query& contas = tela_.Q_ParametroConta;
    contas.close();
    contas.paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(cliente);
    contas.open();
    // Clears the account just used and locks the panel if the database now reports an account for
    // the client.
    HabilitaContaSintetica();
}

}  // namespace registry
