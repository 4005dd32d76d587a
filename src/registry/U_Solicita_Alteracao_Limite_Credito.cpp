/*
 * Lists the credit-limit requests of one client or of all within a period, and passes new, changed
 * and deleted rows to a separate editor window. The list owns the table; the editor is bound to
 * that same table and data source, so both windows work on one current row. AbreLista copies the
 * filter widgets into the query parameters and reopens it, and runs on show, on search and after a
 * new request. The constructor has to create the editor before the button handlers can use it. Two
 * global pointers tie the windows together, and the list's destruction resets its own pointer and
 * the editor's table.
 */
#include "registry/U_Solicita_Alteracao_Limite_Credito.h"

#include <QGridLayout>
#include <QLabel>
#include <QMetaObject>

#include "core/Error.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal5.h"
#include "registry/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"
#include "ui/Menus.h"

namespace registry {

// Set by the constructor and cleared when that same window is destroyed. The editor's DadosCliente
// reads it to reach the list's table and raises an error while it is null.
TF_Solicita_Alteracao_Limite_Credito* F_Solicita_Alteracao_Limite_Credito = nullptr;

namespace {

// A client code of 0 switches the client condition off. The end date is exclusive after one day is
// added, so a final date of 10 March takes in requests up to the last instant of that day,
// whatever their time. The inner join leaves out a request whose client has no row. Both CASE
// expressions have no ELSE, so an unlisted code shows as null. Info_Situacao is matched by its
// text, "Pendente", in the cell colouring here and in the editor, so that word must stay the same
// in all of them.
const QString kSqlSolicitacoes = QStringLiteral(
    "SELECT /*PRG# 9086*/ L.ID_LIMITE_SOLICITACAO, L.CODIGO_CLIENTE, L.DATA, L.USUARIO,\n"
    "       L.VALOR_SOLICITADO, L.MOTIVO, L.SITUACAO, L.DATA_SITUACAO, L.VALOR_ANTERIOR,\n"
    "       L.VALOR_APROVADO, L.VALOR_RECOMENDADO, L.OBSERVACAO, L.SEQUENCIAL_SITUACAO_CLIENTE,\n"
    "       L.SITUACAO_APROVADA, L.DATA_APROVACAO, L.USUARIO_APROVACAO, L.ORIGEM,\n"
    "       CASE L.SITUACAO WHEN 'P' THEN 'Pendente' WHEN 'E' THEN 'Em Avaliação'\n"
    "            WHEN 'A' THEN 'Aprovada' WHEN 'C' THEN 'Recusada' END AS Info_Situacao,\n"
    "       CASE L.ORIGEM WHEN 'MA' THEN 'Manual' WHEN 'TE' THEN 'Telemarketing'\n"
    "            WHEN 'EN' THEN 'Entidade Novo' WHEN 'ES' THEN 'Entidade Solicitação'\n"
    "            WHEN 'PD' THEN 'Pedido Desktop' WHEN 'PW' THEN 'Pedido Web'\n"
    "            WHEN 'FC' THEN 'Perfil Cliente' END AS ORIGEM_SOLICITACAO,\n"
    "       C.TIPO_PESSOA, C.CGC, C.RAZAO_SOCIAL, C.NOME_FANTAZIA\n"
    "  FROM TALDA_FIN.LIMITE_SOLICITACAO L\n"
    "  JOIN TALDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = L.CODIGO_CLIENTE\n"
    " WHERE (CAST(:codigo_cliente AS numeric) = 0\n"
    "        OR L.CODIGO_CLIENTE = CAST(:codigo_cliente AS numeric))\n"
    "   AND L.DATA >= CAST(:DATA_INICIO AS timestamp)\n"
    "   AND L.DATA < CAST(:DATA_FINAL AS timestamp) + INTERVAL '1 day'\n"
    " ORDER BY L.DATA");

const QColor kSelecaoSolicitacao(10, 36, 106);

}  // namespace

// Both callers treat a null result as nothing chosen and leave their fields as they were.
plat::Value PesquisaClienteSolicitacao() {
    return forms::F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT /*PRG# 9086*/ C.CODIGO_CLIENTE \"Código\", C.RAZAO_SOCIAL \"Razão "
                       "Social\", C.CGC \"CNPJ\" FROM TALDA_FIN.CLIENTE C ORDER BY "
                       "C.RAZAO_SOCIAL"),
        1, 2, 3, forms::pgWordSearch);
}

// Builds the filter, the table with its write statements, the grid and the shared editor, and
// wires the events last, when the objects they use exist. No rows are read here; that waits for
// FormShow.
TF_Solicita_Alteracao_Limite_Credito::TF_Solicita_Alteracao_Limite_Credito(QWidget* owner)
    : forms::TF_EntryGrid5(owner) {
    setObjectName(QStringLiteral("F_Solicita_Alteracao_Limite_Credito"));
    setCaption(QStringLiteral("Solicitação de Limite de Crédito"));
    F_Solicita_Alteracao_Limite_Credito = this;

    auto* filtro = new QWidget(body());
    auto* grade = new QGridLayout(filtro);
    grade->addWidget(new QLabel(QStringLiteral("Cliente"), filtro), 0, 0);
    edtCliente = new plat::Edit(QStringLiteral("edtCliente"), filtro);
    edtCliente->setText(QStringLiteral("0"));
    grade->addWidget(edtCliente, 1, 0);
    sbCliente = new plat::SpeedButton(QStringLiteral("sbCliente"), QStringLiteral("..."), filtro);
    grade->addWidget(sbCliente, 1, 1);
    lblRazaoSocial =
        new plat::Label(QStringLiteral("lblRazaoSocial"), QStringLiteral("< Todos >"), filtro);
    grade->addWidget(lblRazaoSocial, 1, 2);
    grade->addWidget(new QLabel(QStringLiteral("Período"), filtro), 0, 3);
    dtInicial = new plat::DateEdit(QStringLiteral("dtInicial"), filtro);
    dtFinal = new plat::DateEdit(QStringLiteral("dtFinal"), filtro);
    grade->addWidget(dtInicial, 1, 3);
    grade->addWidget(dtFinal, 1, 4);
    grade->setColumnStretch(5, 1);
    bodyLayout()->addWidget(filtro);

    MainTable.sql().setText(kSqlSolicitacoes);
    // Changes are cached in the dataset rather than written row by row, and the three statements
    // below say how a row reaches the database.
    MainTable.setCachedUpdates(true);
    // Writes the request's own columns only. The client's name and document and the two
    // descriptions are in the row for display and belong to the join or to the CASE expressions.
    UPD_MainTable.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_FIN.LIMITE_SOLICITACAO (ID_LIMITE_SOLICITACAO, CODIGO_CLIENTE, DATA,\n"
        "  USUARIO, MOTIVO, VALOR_SOLICITADO, SITUACAO, ORIGEM)\n"
        "VALUES (:ID_LIMITE_SOLICITACAO, :CODIGO_CLIENTE, :DATA, :USUARIO, :MOTIVO,\n"
        "  :VALOR_SOLICITADO, :SITUACAO, :ORIGEM)"));
    // A saved request can change only its reason and amount. A new value in another field of the
    // row, such as the client or the origin, would not be stored by this statement.
    UPD_MainTable.modifySql().setText(QStringLiteral(
        "UPDATE TALDA_FIN.LIMITE_SOLICITACAO SET MOTIVO = :MOTIVO, VALOR_SOLICITADO = "
        ":VALOR_SOLICITADO\n WHERE ID_LIMITE_SOLICITACAO = :OLD_ID_LIMITE_SOLICITACAO"));
    UPD_MainTable.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_FIN.LIMITE_SOLICITACAO WHERE ID_LIMITE_SOLICITACAO = "
                       ":OLD_ID_LIMITE_SOLICITACAO"));
    // Runs for inserts started by the editor too, so DadosCliente finds the defaults already in
    // the row and can then replace the origin.
    MainTable.afterInsert = [this](plat::DataSet&) { novaLinha(); };
    // Repeated after each open: the formats are applied to the fields again, and the buttons are
    // brought into line with the rows just read. findField with the null check tolerates a query
    // without one of these columns.
    const auto formatos = [this](plat::DataSet&) {
        for (const char* c : {"VALOR_SOLICITADO", "VALOR_APROVADO"}) {
            if (plat::Field* f = MainTable.findField(QString::fromLatin1(c)))
                f->setDisplayFormat(QStringLiteral("###,###,##0.00"));
        }
        Ativa_Desativa_Botoes();
    };
    MainTable.afterOpen = formatos;

    cxGrid1DBBandedTableView1 =
        new plat::BandedGridView(QStringLiteral("cxGrid1DBBandedTableView1"), body());
    // The order matters: col's third argument is an index into this list, 0 for the request and 1
    // for the approval.
    cxGrid1DBBandedTableView1->setBands({plat::GridBand(QStringLiteral("Solicitação")),
                                         plat::GridBand(QStringLiteral("Aprovação"))});
    const auto col = [](const char* campo, const char* titulo, int banda, int largura) {
        plat::GridViewColumn c(QString::fromLatin1(campo), QString::fromUtf8(titulo), largura);
        c.band = banda;
        return c;
    };
    // "Valor", "Data" and "Usuário" each appear twice as titles, and the band tells the requested
    // figures from the approved ones.
    cxGrid1DBBandedTableView1->setColumns(
        {col("ID_LIMITE_SOLICITACAO", "ID", 0, 60), col("ORIGEM_SOLICITACAO", "Origem", 0, 120),
         col("CODIGO_CLIENTE", "Código Cliente", 0, 80),
         col("RAZAO_SOCIAL", "Razão Social", 0, 200), col("DATA", "Data", 0, 120),
         col("USUARIO", "Usuário", 0, 90), col("MOTIVO", "Motivo", 0, 200),
         col("VALOR_SOLICITADO", "Valor", 0, 100), col("VALOR_APROVADO", "Valor", 1, 100),
         col("DATA_APROVACAO", "Data", 1, 120), col("USUARIO_APROVACAO", "Usuário", 1, 90),
         col("Info_Situacao", "Situação", 1, 100)});
    cxGrid1DBBandedTableView1->setDataSource(&DS_MainTable);
    cxGrid1DBBandedTableView1->setReadOnly(true);
    // Pending requests in red; the current row white on the selection colour.
    cxGrid1DBBandedTableView1->onCellStyle = [this](int row, const plat::GridViewColumn&,
                                                    plat::CellStyle& style) {
        if (!MainTable.active() || MainTable.isEmpty())
            return;
        // Grid rows count from 0 and recNo from 1, so record 1 is row 0. Returning here keeps the
        // current row white on blue even when it is pending; red text is left to the other rows.
        if (row == MainTable.recNo() - 1) {
            style.foreground = Qt::white;
            style.background = kSelecaoSolicitacao;
            return;
        }
        plat::Field* f = MainTable.findField(QStringLiteral("Info_Situacao"));
        // Reads the value of the row being painted, not of the current record.
        if (f && MainTable.valueAt(row, f->index()).toString() == QLatin1String("Pendente"))
            style.foreground = Qt::red;
    };
    cxGridBandTV = cxGrid1DBBandedTableView1;
    bodyLayout()->addWidget(cxGrid1DBBandedTableView1, 1);

    // Both ends start at today, and the extra day in the query makes that the whole of today.
    const QDate hoje = QDate::currentDate();
    dtInicial->setDate(hoje);
    dtFinal->setDate(hoje);

    // The editor is created by the first list and reused by later ones. It has no owner widget, so
    // its release is tied to the destruction of the application's owner object.
    if (!F_Solicita_Alteracao_Limite_Credito_Detalhe) {
        auto* editor = plat::Form::create<TF_Solicita_Alteracao_Limite_Credito_Detalhe>(nullptr);
        QObject::connect(plat::Application::instance().owner(), &QObject::destroyed, editor,
                         [editor] { editor->release(); });
    }
    // Done for every new list, since a reused editor may have no table or that of an earlier list.
    F_Solicita_Alteracao_Limite_Credito_Detalhe->usaTabela(MainTable, DS_MainTable);
    // The editor outlives the list: it forgets the list's table with it.
    QObject* eu = this;
    // The signal is emitted from the QObject destructor, when the list's own members are already
    // gone, so the handler compares the address and touches nothing else of the list. The
    // comparison keeps a pointer that a newer list has taken over.
    connect(this, &QObject::destroyed, [eu] {
        if (F_Solicita_Alteracao_Limite_Credito == eu)
            F_Solicita_Alteracao_Limite_Credito = nullptr;
        if (F_Solicita_Alteracao_Limite_Credito_Detalhe)
            F_Solicita_Alteracao_Limite_Credito_Detalhe->MainTable = nullptr;
    });

    // The list is read again once the editor call returns, so the new request shows if it fits the
    // client and period filter.
    B_Novo->onClick = [this](QWidget&) {
        F_Solicita_Alteracao_Limite_Credito_Detalhe->NovoRegistro(MainTable);
        B_LocalizaClick();
    };
    B_Altera->onClick = [this](QWidget&) { B_AlteraClick(); };
    B_Exclui->onClick = [this](QWidget&) { B_ExcluiClick(); };
    // Follows the button's state, so a double-click can't open a change that the button refuses.
    cxGrid1DBBandedTableView1->onDblClick = [this](QWidget&) {
        if (B_Altera->isEnabled())
            B_AlteraClick();
    };
    B_Sair->onClick = [this](QWidget&) { closeForm(); };
    sbCliente->onClick = [this](QWidget&) { sbClienteClick(); };
    edtCliente->onExit = [this](QWidget&) { edtClienteExit(); };
    edtCliente->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3)
            sbClienteClick();
    };
    resize(1000, 520);
}

// Fills the defaults of a row just inserted. The key comes from the sequence and the time from the
// server, not from this machine's clock. Info_Situacao is set by hand because its CASE runs only
// when rows are selected, and without it the editor would not show the new request as pending.
// Origin "MA" (Manual) stands unless DadosCliente overwrites it.
void TF_Solicita_Alteracao_Limite_Credito::novaLinha() {
    MainTable.fieldByName(QStringLiteral("ID_LIMITE_SOLICITACAO"))
        .setValue(plat::Value(
            frame::NextSequenceValue(QStringLiteral("TALDA_FIN.SQ_LIMITE_SOLICITACAO"))));
    MainTable.fieldByName(QStringLiteral("DATA")).setValue(frame::ServerNow());
    MainTable.fieldByName(QStringLiteral("USUARIO")).setValue(frame::CurrentDbUser());
    MainTable.fieldByName(QStringLiteral("SITUACAO")).setValue(QStringLiteral("P"));
    MainTable.fieldByName(QStringLiteral("Info_Situacao")).setValue(QStringLiteral("Pendente"));
    MainTable.fieldByName(QStringLiteral("ORIGEM")).setValue(QStringLiteral("MA"));
}

// The parameters are set while the query is closed and take effect at the open. An empty or
// non-numeric client text converts to 0 and so lists every client.
void TF_Solicita_Alteracao_Limite_Credito::AbreLista() {
    MainTable.close();
    MainTable.paramByName(QStringLiteral("codigo_cliente"))
        .setValue(plat::Value(edtCliente->text().trimmed().toDouble()));
    const auto data = [this](const char* nome, const QDate& d) {
        plat::Param& p = MainTable.paramByName(QString::fromLatin1(nome));
        p.setDataType(plat::FieldType::DateTime);
        // Midnight is passed for both dates; the query adds the day that makes the final date
        // inclusive.
        p.setValue(plat::Value(QDateTime(d, QTime(0, 0))));
    };
    data("DATA_INICIO", dtInicial->date());
    data("DATA_FINAL", dtFinal->date());
    MainTable.open();
}

// The result of the permission check can be ignored here because the check shows its own message
// and arranges the close.
void TF_Solicita_Alteracao_Limite_Credito::FormShow() {
    TF_EntryGrid5::FormShow();
    AbreLista();
    ValidaPermissaoSolicitacao();
}

// Null flags read as 0, and just the value 1 grants use. The parameter is tested before the user's
// permission, so one message at most is shown.
bool TF_Solicita_Alteracao_Limite_Credito::ValidaPermissaoSolicitacao() {
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT NVL(P.ATIVAR_CONTROLE_ANALI_CREDITO, 0) AS ATIVAR_CONTROLE_ANALI_CREDITO,\n"
        "       NVL(A.SOLICITAR_CREDITO, 0) AS SOLICITAR_CREDITO\n"
        "  FROM TALDA_VEN.PARAMETROS P\n"
        "  JOIN TALDA_VEN.PERMISSAO_ANALISE_CREDITO A ON A.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
        " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND A.USUARIO = :USER"));
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(frame::CurrentCompany());
    q.paramByName(QStringLiteral("USER")).setValue(frame::CurrentDbUser());
    q.open();
    const bool ativo = !q.isEmpty() && q.field(0).asInteger() == 1;
    const bool solicita = !q.isEmpty() && q.field(1).asInteger() == 1;
    QString mensagem;
    if (!ativo)
        mensagem = QStringLiteral(
            "Atenção! Só é permitido utilizar esse programa se o Parâmetro de Vendas \"Ativar "
            "Controle de Análise de Crédito\" estiver marcado. Por favor, verifique!");
    else if (!solicita)
        mensagem = QStringLiteral(
            "Atenção! Usuário concectado não possui permissão para Solicitar Crédito! Por favor, "
            "verifique em Parâmetros de Vendas, abas Crédito e Cobrança, Análise de Crédito.");
    if (mensagem.isEmpty())
        return true;
    plat::messageDlg(mensagem, plat::MsgType::Error, plat::Btn::Ok);
    // The close is queued so that it runs from the event loop after FormShow has finished, not in
    // the middle of showing the window.
    QMetaObject::invokeMethod(
        this, [this] { plat::guard([this] { closeForm(); }); }, Qt::QueuedConnection);
    return false;
}

// The client check comes last because it may abort with an exception. With an unregistered code
// the list has by then been reopened, empty, before the warning appears.
void TF_Solicita_Alteracao_Limite_Credito::B_LocalizaClick() {
    TF_EntryGrid5::B_LocalizaClick();
    AbreLista();
    edtClienteExit();
}

// Turns the typed code into the client's name. It changes the caption, not the rows, which stay
// until AbreLista runs.
void TF_Solicita_Alteracao_Limite_Credito::edtClienteExit() {
    const double codigo = edtCliente->text().trimmed().toDouble();
    if (codigo == 0) {
        lblRazaoSocial->setCaption(QStringLiteral("< Todos >"));
        return;
    }
    const plat::Value nome =
        frame::LookupValue(QStringLiteral("TALDA_FIN.CLIENTE"), QStringLiteral("RAZAO_SOCIAL"),
                           QStringLiteral("CODIGO_CLIENTE"), QString(), codigo);
    if (nome.isNull()) {
        plat::messageDlg(QStringLiteral("Cliente não Cadastrado no Sistema!"),
                         plat::MsgType::Warning, plat::Btn::Ok);
        // The emptied field counts as 0, every client, at the next read. The silent abort then
        // stops whatever called this, with no second message.
        edtCliente->clear();
        throw plat::SilentAbort();
    }
    lblRazaoSocial->setCaption(nome.toString());
}

// Setting the text from code is not an exit from the field, so the exit routine is called directly
// to refresh the name.
void TF_Solicita_Alteracao_Limite_Credito::sbClienteClick() {
    const plat::Value v = PesquisaClienteSolicitacao();
    if (v.isNull())
        return;
    edtCliente->setText(v.toString());
    edtClienteExit();
}

// With no current row there is nothing to edit, and the editor is not called.
void TF_Solicita_Alteracao_Limite_Credito::B_AlteraClick() {
    if (!MainTable.active() || MainTable.isEmpty())
        return;
    F_Solicita_Alteracao_Limite_Credito_Detalhe->AlteraRegistro(MainTable);
}

void TF_Solicita_Alteracao_Limite_Credito::B_ExcluiClick() {
    if (!MainTable.active() || MainTable.isEmpty())
        return;
    F_Solicita_Alteracao_Limite_Credito_Detalhe->ExcluiRegistro(MainTable, true, plat::mrNone);
}

void TF_Solicita_Alteracao_Limite_Credito::FormClose(plat::CloseAction& action) {
    TF_EntryGrid5::FormClose(action);
    MainTable.close();
}

}  // namespace registry
