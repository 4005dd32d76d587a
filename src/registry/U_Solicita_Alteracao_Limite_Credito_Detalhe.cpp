/*
 * Edits one credit-limit request, showing the client's credit situation beside it. It works
 * directly on the list's table, handed over by usaTabela, and owns only the situation query.
 * Choosing a client copies that client's data into the request row, and showing the form locks
 * fields according to the row's state and status. The form is reused between openings, so the
 * controls it disables are remembered and enabled again on close. DadosCliente is a second way in,
 * which starts a request for a given client and origin and needs the list object to exist.
 */
#include "registry/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Error.h"
#include "frame/U_TALDA.h"
#include "registry/U_Solicita_Alteracao_Limite_Credito.h"
#include "ui/Dialogs.h"

namespace registry {

// The list's constructor tests this pointer to decide whether to create the editor. The
// constructor sets it and the destructor clears it.
TF_Solicita_Alteracao_Limite_Credito_Detalhe* F_Solicita_Alteracao_Limite_Credito_Detalhe = nullptr;

namespace {

// The situation panel. The order category whose tolerance it shows is never
// supplied here, so the tolerance reads 0,00 and does not enter the balance.
const QString kSqlSituacaoCliente = QStringLiteral(
    "SELECT X.*, NVL(X.VALOR_CREDITO_TOTAL, 0) + NVL(X.VALOR_TOLERANCIA_CTG, 0)\n"
    "         - NVL(X.VALOR_DEBITO_FINANCEIRO, 0) - NVL(X.VALOR_DEBITO_PED_EXIBICAO, 0)\n"
    "         AS VALOR_DISPONIVEL_EXIBICAO\n"
    "  FROM (SELECT PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE) AS VALOR_CREDITO_TOTAL,\n"
    "               NVL(C.LIMITE_CREDITO, 0) *\n"
    "                 NVL((SELECT CP.PERCENTUAL_TOLERANCIA FROM TALDA_VEN.CATEGORIA_PEDIDO CP\n"
    "                       WHERE CP.SEQUENCIAL_CATEGORIA_PEDIDO =\n"
    "                             CAST(:SEQUENCIAL_CATEGORIA_PEDIDO AS numeric)), 0) / 100\n"
    "                 AS VALOR_TOLERANCIA_CTG,\n"
    "               NVL(C.LIMITE_PEDIDO, 0) AS VALOR_LIMITE_PEDIDO,\n"
    "               NVL((SELECT M.LIMITE_PEDIDO FROM TALDA_FIN.CLIENTE M\n"
    "                     WHERE M.CGC = C.CGC_MATRIZ ORDER BY M.CODIGO_CLIENTE LIMIT 1), 0)\n"
    "                 AS VALOR_LIMITE_PEDIDO_REDE,\n"
    "               PKG_CLIENTE.VALOR_DEBITO(C.CODIGO_CLIENTE) AS VALOR_DEBITO_FINANCEIRO,\n"
    "               PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, 0, 0)\n"
    "                 AS VALOR_DEBITO_PED_EXIBICAO,\n"
    "               S.DESCRICAO AS DESCRICAO_SITUACAO, C.CGC_MATRIZ\n"
    "          FROM TALDA_FIN.CLIENTE C\n"
    "          LEFT JOIN TALDA_FIN.SITUACAO_CLIENTE S\n"
    "                 ON S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE\n"
    "         WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE) X");

}  // namespace

// Controls tied to the request are created here without a data source and show nothing until
// usaTabela binds them. Those of the situation panel are bound at once, because their query
// belongs to this form.
TF_Solicita_Alteracao_Limite_Credito_Detalhe::TF_Solicita_Alteracao_Limite_Credito_Detalhe(
    QWidget* owner)
    : forms::TF_DetailGrid5(owner) {
    setObjectName(QStringLiteral("F_Solicita_Alteracao_Limite_Credito_Detalhe"));
    setCaption(QStringLiteral("Detalhes Solicitação de Limite de Crédito"));
    F_Solicita_Alteracao_Limite_Credito_Detalhe = this;
    OnCommit = [](bool) {};

    Q_Situacao_Cliente.setName(QStringLiteral("Q_Situacao_Cliente"));
    Q_Situacao_Cliente.sql().setText(kSqlSituacaoCliente);
    // Chooses the money fields by the start of their name, ignoring case. VALOR_CREDITO_TOTAL gets
    // the format, while DESCRICAO_SITUACAO and CGC_MATRIZ don't. A new amount added to the query
    // must follow that naming to be formatted.
    Q_Situacao_Cliente.afterOpen = [](plat::DataSet& q) {
        for (int i = 0; i < q.fieldCount(); ++i) {
            if (q.field(i).fieldName().startsWith(QLatin1String("valor"), Qt::CaseInsensitive))
                q.field(i).setDisplayFormat(QStringLiteral("#,###,###,##0.00"));
        }
    };

    // Lays one label and its controls out as a row of the body. The widgets arrive without a
    // parent and are reparented here, which gives the row their ownership and makes Qt delete them
    // with the form.
    const auto linha = [this](QWidget* rotulo, std::initializer_list<QWidget*> ws) {
        auto* w = new QWidget(body());
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        if (rotulo) {
            rotulo->setParent(w);
            h->addWidget(rotulo);
        }
        for (QWidget* c : ws) {
            c->setParent(w);
            h->addWidget(c);
        }
        h->addStretch();
        bodyLayout()->addWidget(w);
    };
    const auto rotulo = [](const char* nome, const char* texto) {
        return new plat::Label(QString::fromLatin1(nome), QString::fromUtf8(texto), nullptr);
    };
    const auto edit = [](const char* nome) {
        return new plat::DBEdit(QString::fromLatin1(nome), nullptr);
    };
    dbeCodigoCliente = edit("dbeCodigoCliente");
    sbCliente = new plat::SpeedButton(QStringLiteral("sbCliente"), QStringLiteral("..."), nullptr);
    linha(rotulo("", "Cliente"), {dbeCodigoCliente, sbCliente});
    lblDocumento = rotulo("lblDocumento", "CNPJ ");
    dbeCGC = edit("dbeCGC");
    linha(lblDocumento, {dbeCGC});
    lblNome = rotulo("lblNome", "Razão Social ");
    dbeRazaoSocial = edit("dbeRazaoSocial");
    dbeNomeFantasia = edit("dbeNomeFantasia");
    linha(lblNome, {dbeRazaoSocial, rotulo("", "Fantasia"), dbeNomeFantasia});
    // These three mirror the client's record. They are filled from the client code and are not
    // among the columns the list writes back.
    for (plat::DBEdit* e : {dbeCGC, dbeRazaoSocial, dbeNomeFantasia})
        e->setReadOnly(true);
    dbeValorSolicitado = edit("dbeValorSolicitado");
    linha(rotulo("", "Valor Solicitado"), {dbeValorSolicitado});
    dbeMotivo = edit("dbeMotivo");
    dbeMotivo->setMaxLength(128);
    linha(rotulo("", "Motivo"), {dbeMotivo});
    DBT_Situacao = new plat::DBText(QStringLiteral("DBT_Situacao"), nullptr);
    linha(rotulo("", "Situação"), {DBT_Situacao});

    pnlSituacao = new plat::Panel(QStringLiteral("pnlSituacao"), body());
    auto* grade = new QVBoxLayout(pnlSituacao);
    grade->addWidget(
        new plat::Label(QString(), QStringLiteral("Situação do Cliente"), pnlSituacao));
    lblRede = new plat::Label(QStringLiteral("lblRede"), QStringLiteral("Rede"), pnlSituacao);
    // Each pair is a caption and a column of the situation query, in display order. The last has
    // no caption because the status description speaks for itself.
    const std::pair<const char*, const char*> valores[] = {
        {"Limite Crédito", "VALOR_CREDITO_TOTAL"},
        {"Tolerância Categ.", "VALOR_TOLERANCIA_CTG"},
        {"Limite p/ Pedido", "VALOR_LIMITE_PEDIDO"},
        {"Débito", "VALOR_DEBITO_FINANCEIRO"},
        {"Pedidos Pendentes", "VALOR_DEBITO_PED_EXIBICAO"},
        {"Saldo", "VALOR_DISPONIVEL_EXIBICAO"},
        {"", "DESCRICAO_SITUACAO"}};
    for (const auto& [titulo, campo] : valores) {
        auto* w = new QWidget(pnlSituacao);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(new plat::Label(QString(), QString::fromUtf8(titulo), w));
        auto* t = new plat::DBText(QStringLiteral("txt") + QString::fromLatin1(campo), w);
        t->setDataField(&DS_Situacao_Cliente, QString::fromLatin1(campo));
        h->addWidget(t);
        // The network's order limit shares the row of the client's own. LeSituacaoCliente finds
        // this control by its object name to show or hide it, so the name must be the same in both
        // places.
        if (QLatin1String(campo) == QLatin1String("VALOR_LIMITE_PEDIDO")) {
            auto* rede = new plat::DBText(QStringLiteral("txtVALOR_LIMITE_PEDIDO_REDE"), w);
            rede->setDataField(&DS_Situacao_Cliente, QStringLiteral("VALOR_LIMITE_PEDIDO_REDE"));
            h->addWidget(rede);
        }
        grade->addWidget(w);
    }
    grade->addWidget(lblRede);
    bodyLayout()->addWidget(pnlSituacao);

    sbCliente->onClick = [this](QWidget&) { sbClienteClick(); };
    dbeCodigoCliente->onExit = [this](QWidget&) { dbeCodigoClienteExit(); };
    // F3 does what the search button does, and is ignored while the button is locked.
    dbeCodigoCliente->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && sbCliente->isEnabled())
            sbClienteClick();
    };
    FirstTabField = dbeCodigoCliente;
    resize(640, 480);
}

// The comparison leaves the pointer alone if another instance has replaced this one.
TF_Solicita_Alteracao_Limite_Credito_Detalhe::~TF_Solicita_Alteracao_Limite_Credito_Detalhe() {
    if (F_Solicita_Alteracao_Limite_Credito_Detalhe == this)
        F_Solicita_Alteracao_Limite_Credito_Detalhe = nullptr;
}

// Keeps a plain pointer to a table the list owns; the list sets it back to null when it is
// destroyed, which is why other methods test MainTable first. Calling it again rebinds every
// request control to the new source.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::usaTabela(plat::DataSet& tabela,
                                                             plat::DataSource& fonte) {
    MainTable = &tabela;
    dbeCodigoCliente->setDataField(&fonte, QStringLiteral("CODIGO_CLIENTE"));
    dbeCGC->setDataField(&fonte, QStringLiteral("CGC"));
    dbeRazaoSocial->setDataField(&fonte, QStringLiteral("RAZAO_SOCIAL"));
    dbeNomeFantasia->setDataField(&fonte, QStringLiteral("NOME_FANTAZIA"));
    dbeValorSolicitado->setDataField(&fonte, QStringLiteral("VALOR_SOLICITADO"));
    dbeMotivo->setDataField(&fonte, QStringLiteral("MOTIVO"));
    DBT_Situacao->setDataField(&fonte, QStringLiteral("Info_Situacao"));
}

// "F" gives a CPF mask of 11 digits and "J" a CNPJ mask of 14. Another value, including the empty
// text passed for an unknown client, leaves the labels and mask as they were.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::rotulosPorTipo(const QString& tipoPessoa) {
    if (tipoPessoa == QLatin1String("F")) {
        lblDocumento->setCaption(QStringLiteral("CPF "));
        lblNome->setCaption(QStringLiteral("Nome "));
        dbeCGC->setInputMask(QStringLiteral("999.999.999-99;_"));
    } else if (tipoPessoa == QLatin1String("J")) {
        lblDocumento->setCaption(QStringLiteral("CNPJ "));
        lblNome->setCaption(QStringLiteral("Razão Social "));
        dbeCGC->setInputMask(QStringLiteral("99.999.999/9999-99;_"));
    }
}

// Copies the client's document, names and person type into the request row. The code is read from
// the row, not from the control, so it works equally after typing, after a search and from
// DadosCliente.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::dbeCodigoClienteExit() {
    // Values can be set only while the row is being inserted or edited, so merely passing through
    // the field must change nothing.
    if (!MainTable || !MainTable->editing())
        return;
    plat::Query q;
    q.sql().setText(
        QStringLiteral("SELECT CODIGO_CLIENTE, CGC, RAZAO_SOCIAL, NOME_FANTAZIA, TIPO_PESSOA\n"
                       "  FROM TALDA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE"));
    q.paramByName(QStringLiteral("CODIGO_CLIENTE"))
        .setValue(MainTable->fieldByName(QStringLiteral("CODIGO_CLIENTE")).value());
    q.open();
    // An unknown code sets all four fields to null, so the data of a previously chosen client
    // can't remain beside it. The code itself stays in the row.
    for (const char* c : {"CGC", "RAZAO_SOCIAL", "NOME_FANTAZIA", "TIPO_PESSOA"}) {
        MainTable->fieldByName(QString::fromLatin1(c))
            .setValue(q.isEmpty() ? plat::Value() : q.fieldByName(QString::fromLatin1(c)).value());
    }
    rotulosPorTipo(q.isEmpty() ? QString()
                               : q.fieldByName(QStringLiteral("TIPO_PESSOA")).asString());
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::sbClienteClick() {
    // Tested here as well as in the key handler, so a locked client can't be replaced by either
    // route.
    if (!sbCliente->isEnabled() || !MainTable)
        return;
    const plat::Value v = PesquisaClienteSolicitacao();
    if (v.isNull())
        return;
    // A row that is just being browsed has to enter edit mode before its client can be set.
    if (!MainTable->editing())
        MainTable->edit();
    MainTable->fieldByName(QStringLiteral("CODIGO_CLIENTE")).setValue(v);
    // Assigning the field does not fire the control's exit event, so the client's data is fetched
    // explicitly.
    dbeCodigoClienteExit();
}

// Reads the panel for the client in the current row. The balance is credit plus tolerance, less
// financial debt and pending orders: with 1000 of credit, 0 of tolerance, 300 of debt and 200
// pending, it shows 500. Without a table the code is null, which matches no client, and the panel
// stays empty.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::LeSituacaoCliente() {
    Q_Situacao_Cliente.close();
    Q_Situacao_Cliente.paramByName(QStringLiteral("CODIGO_CLIENTE"))
        .setValue(MainTable ? MainTable->fieldByName(QStringLiteral("CODIGO_CLIENTE")).value()
                            : plat::Value());
    Q_Situacao_Cliente.paramByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))
        .setValue(plat::Value());
    Q_Situacao_Cliente.open();
    // A client counts as part of a network when its CGC_MATRIZ is filled in. Otherwise the network
    // caption and limit are hidden, since the query would just give 0 for it.
    const bool rede = !Q_Situacao_Cliente.isEmpty() &&
                      !Q_Situacao_Cliente.fieldByName(QStringLiteral("CGC_MATRIZ")).isNull();
    lblRede->setVisible(rede);
    if (auto* t = findChild<QWidget*>(QStringLiteral("txtVALOR_LIMITE_PEDIDO_REDE")))
        t->setVisible(rede);
}

// Adjusts the form to the current row each time it is shown. The base class runs first, so the
// locks below are applied on top of the button states it leaves.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::FormShow() {
    TF_DetailGrid5::FormShow();
    if (!MainTable)
        return;
    rotulosPorTipo(MainTable->fieldByName(QStringLiteral("TIPO_PESSOA")).asString());
    // An existing request keeps its client, so the code, the search and the new button are locked.
    // A row being inserted skips this block.
    if (MainTable->state() == plat::DataSet::State::Edit) {
        // Focus moves to the panel first, because disabling the focused control would make Qt pass
        // the focus on to another one.
        pnlSituacao->setFocus();
        std::vector<QWidget*> trava = {dbeCodigoCliente, sbCliente, B_Novo};
        // An approved request can be viewed but not altered: amount, reason and save are locked
        // too.
        if (MainTable->fieldByName(QStringLiteral("SITUACAO")).asString() == QLatin1String("A")) {
            trava.push_back(dbeValorSolicitado);
            trava.push_back(dbeMotivo);
            trava.push_back(B_Grava);
        }
        for (QWidget* w : trava) {
            // Only controls that were enabled are recorded, so FormClose won't enable something
            // that was disabled for another reason.
            if (w->isEnabled()) {
                w->setEnabled(false);
                desabilitados_.push_back(w);
            }
        }
        Novo1->setEnabled(false);
        // The save entry follows its button, whether the button was locked just above or was
        // already disabled.
        if (!B_Grava->isEnabled())
            Grava1->setEnabled(false);
    }
    LeSituacaoCliente();
    const bool pendente = MainTable->fieldByName(QStringLiteral("Info_Situacao")).asString() ==
                          QLatin1String("Pendente");
    // Red marks a pending request, as in the list, and dark blue every other status.
    QPalette p = DBT_Situacao->palette();
    p.setColor(QPalette::WindowText, pendente ? QColor(Qt::red) : QColor(0, 0, 128));
    DBT_Situacao->setPalette(p);
    // The client code takes the focus for an ordinary new request. It is already disabled when
    // editing or when DadosCliente supplied the client, and the focus is then left where it was.
    if (dbeCodigoCliente->isEnabled())
        dbeCodigoCliente->setFocus();
    if (plat::Field* f = MainTable->findField(QStringLiteral("VALOR_SOLICITADO")))
        f->setDisplayFormat(QStringLiteral("###,###,##0.00"));
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::FormClose(plat::CloseAction& action) {
    TF_DetailGrid5::FormClose(action);
    // A refused close leaves the form on screen, so its locks must stay.
    if (action == plat::CloseAction::None)
        return;
    // The same form serves the next request, which may allow what this one did not; without this
    // step the locks would carry over. The list is emptied so that the next opening records its
    // own.
    for (QWidget* w : desabilitados_)
        w->setEnabled(true);
    desabilitados_.clear();
    Novo1->setEnabled(true);
    Grava1->setEnabled(true);
}

// Starts a request for a client on behalf of another part of the program and returns when the
// modal form closes. AOrigem is stored as the request's origin: "PD", for instance, appears in the
// list as "Pedido Desktop".
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::DadosCliente(const QString& AOrigem,
                                                                double ACodigoCliente) {
    // The table belongs to the list, so the list must have been created, though nothing here
    // requires it to be visible.
    TF_Solicita_Alteracao_Limite_Credito* lista = F_Solicita_Alteracao_Limite_Credito;
    if (!lista)
        throw plat::Error(QStringLiteral("A lista de solicitações não foi criada."));
    usaTabela(lista->MainTable, lista->DS_MainTable);
    // 1.
    MainTable->close();
    // Reopening uses whatever client and period parameters the list's query holds at that moment.
    MainTable->open();
    // 2.
    MainTable->insert();
    // The insert has already run novaLinha, which set the origin to "MA". Assigning the client and
    // origin must therefore come after it.
    MainTable->fieldByName(QStringLiteral("CODIGO_CLIENTE")).setValue(ACodigoCliente);
    MainTable->fieldByName(QStringLiteral("ORIGEM")).setValue(AOrigem);
    // 3.
    dbeCodigoClienteExit();
    // 4.
    for (QWidget* w : std::initializer_list<QWidget*>{B_Novo, dbeCodigoCliente, sbCliente}) {
        // Locks the client before the form is shown, so FormShow does not put the focus there. The
        // same list of disabled controls is used, and FormClose undoes these locks with its own.
        if (w->isEnabled()) {
            w->setEnabled(false);
            desabilitados_.push_back(w);
        }
    }
    Novo1->setEnabled(false);
    // cancelPending runs on both ways out, after a normal return and before an exception is passed
    // on, because the table is shared with the list and outlasts this call.
    try {
        showModal();
    } catch (...) {
        cancelPending();
        throw;
    }
    cancelPending();
}

}  // namespace registry
