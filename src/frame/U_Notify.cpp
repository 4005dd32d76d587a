/*
 * Composes a notification and queues it as rows of talda.notificacao, one per ticked recipient,
 * with the attached files' contents in talda.notificacao_anexo. gerenciarNotificacoes must run
 * first: it sets the process, table and company and fills the in-memory recipient grid. On
 * sending, btnEnviarClick turns the ticked rows into a list, validarListaDeEmail checks it,
 * gravarEmailsEntidade stores addresses not yet known, and notificar runs the inserts as one
 * batch. idProcesso steers the address kind, the senders and the subject texts. The queries and
 * the batch share the connection "Data_Base", so a commit here also covers other work pending on
 * it.
 */
#include "frame/U_Notify.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Error.h"
#include "core/Fmt.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal2.h"
#include "ui/Dialogs.h"

namespace frame {

namespace {

// Found by the same name the form's queries are built with, so the batch, the commits and the
// queries meet in one session and one transaction.
plat::Database& sharedDatabase() {
    return plat::Database::byName(QStringLiteral("Data_Base"));
}

// The anonymous blocks that ended in COMMIT: the statement, then the
// session's commit, which takes whatever else the screen had pending too.
void commitLikeTheBlock() {
    plat::Database& db = sharedDatabase();
    // With no transaction open there is nothing left to commit, and the call does nothing.
    if (db.inTransaction())
        db.commit();
}

// Ten of the thirteen columns are bound in acrescenta, under these very parameter names. The
// server supplies the creation time and the user, and enviado is written as the literal 0.
const QString kInsereNotificacao = QStringLiteral(
    "insert into talda.notificacao\n(id_notificacao,\nid_processo_notificacao,\ndata_criacao,\n"
    "usuario_criacao,\ntipo,\nremetente,\ndestinatario,\nassunto,\nmensagem,\nenviado,\ntabela ,\n"
    "chave,\ncodigo_empresa)\nvalues\n(:id_notificacao,\n:id_processo_notificacao,\nsysdate(),\n"
    "trim(session_user),\n:tipo,\n:remetente,\n:destinatario,\n:assunto,\n:mensagem,\n0 ,\n"
    ":tabela ,\n:chave,\n:codigo_empresa)");

// The attachment row draws its own key inside the statement because nothing else refers to it.
// ID_NOTIFICACAO is bound, since it must equal the id already given to the notification.
const QString kInsereAnexo = QStringLiteral(
    "INSERT INTO talda.notificacao_anexo\n(ID_NOTIFICACAO_ANEXO,\nID_NOTIFICACAO,\nANEXO,\n"
    "NOME_ARQUIVO)\nVALUES(nextval('TALDA.SQ_NOTIFICACAO_ANEXO'),\n:ID_NOTIFICACAO,\n:ANEXO,\n"
    ":NOME_ARQUIVO)");

// What a notification is made of when it goes out.
struct Envio {
    // Runs parallel to ehAnexo: a statement added here needs its flag added there, because
    // notificar uses the index of the failed statement to look up the flag.
    std::vector<plat::Database::Statement> comandos;
    std::vector<bool> ehAnexo;  // per statement: an attachment row, not the notification
};

// The attachments that go with one notification: those for every party and
// those for its own.
std::vector<std::shared_ptr<TAnexo>> anexosDa(const TNotificacoes& n) {
    std::vector<std::shared_ptr<TAnexo>> out;
    for (const auto& a : n.ListaAnexos) {
        // An idEntidade of 0 marks an attachment meant for all recipients. For recipient 7, files
        // marked 0 and 7 are taken and one marked 9 is left out. The notification's Entidade must
        // be set before this is called.
        if (a->idEntidade == 0 || a->idEntidade == n.Entidade->idEntidade)
            out.push_back(a);
    }
    return out;
}

// Adds one notification and its attachments to the batch without running the inserts. The id is
// drawn beforehand because the attachment rows must carry it; a number drawn for a batch that
// later fails is not handed back, so gaps in the ids are normal.
void acrescenta(Envio& envio, const TNotificacoes& n) {
    qint64 id = 0;
    try {
        id = NextSequenceValue(QStringLiteral("TALDA.SQ_NOTIFICACAO"));
    } catch (const plat::Error& e) {
        // The prefix is added here because notificar shows the message just as it arrives. The
        // attachment error further down brings its own prefix for the same reason.
        throw plat::Error(QStringLiteral("Erro ao gerar Notificação. Erro: ") + e.message());
    }
    const auto anexos = anexosDa(n);
    QStringList nomes;
    for (const auto& a : anexos)
        nomes << a->nomeArquivo;
    // Must come before the substitution below, which reads the tag's value. Files a.pdf and b.pdf
    // give "a.pdf; b.pdf". The value is written into the entity the notification points to, and an
    // entity without this tag is left alone.
    if (TTag* lista = n.Entidade->tag(QStringLiteral("<LISTA_ANEXO>")))
        lista->valor = nomes.join(QStringLiteral("; "));
    const auto& tags = n.Entidade->ListaTags;
    // Subject and message are expanded here, per recipient, since the tags belong to the entity.
    // The other fields go in as the composer collected them.
    envio.comandos.push_back(plat::Database::Statement::bound(
        kInsereNotificacao, {{QStringLiteral("id_notificacao"), plat::Value(id)},
                             {QStringLiteral("id_processo_notificacao"), plat::Value(n.idProcesso)},
                             {QStringLiteral("tipo"), plat::Value(QStringLiteral("E"))},
                             {QStringLiteral("remetente"), plat::Value(n.remetente)},
                             {QStringLiteral("destinatario"), plat::Value(n.destinatario)},
                             {QStringLiteral("assunto"),
                              plat::Value(TF_Notify::SubstituiVariavelMensagem(tags, n.assunto))},
                             {QStringLiteral("mensagem"),
                              plat::Value(TF_Notify::SubstituiVariavelMensagem(tags, n.mensagem))},
                             {QStringLiteral("tabela"), plat::Value(n.tabela)},
                             {QStringLiteral("chave"), plat::Value(n.chave)},
                             {QStringLiteral("codigo_empresa"), plat::Value(n.codigoEmpresa)}}));
    envio.ehAnexo.push_back(false);
    for (const auto& a : anexos) {
        // The whole file is read into memory while the batch is being built, so one that cannot be
        // opened stops the sending before an insert has run.
        QFile file(a->caminhoArquivo);
        if (!file.open(QIODevice::ReadOnly)) {
            throw plat::Error(QStringLiteral("Erro ao gerar Anexo Notificação. Erro: %1: %2")
                                  .arg(a->caminhoArquivo, file.errorString()));
        }
        envio.comandos.push_back(plat::Database::Statement::bound(
            kInsereAnexo, {{QStringLiteral("ID_NOTIFICACAO"), plat::Value(id)},
                           {QStringLiteral("ANEXO"), plat::Value(file.readAll())},
                           {QStringLiteral("NOME_ARQUIVO"), plat::Value(a->nomeArquivo)}}));
        envio.ehAnexo.push_back(true);
    }
}

void aviso(const QString& text) {
    plat::messageDlg(text, plat::MsgType::Warning, plat::Btn::Ok);
}

}  // namespace

// ---------------------------------------------------------------- TEntidade

void TEntidade::adicionarTag(const TTag& tag) {
    // Tags keep the order in which they were added, and the substitution follows it. A repeated
    // name is accepted; tag() then finds the first one.
    ListaTags.push_back(tag);
}

void TEntidade::adicionarTag(const plat::Value& variavel, const plat::Value& valor) {
    ListaTags.push_back({variavel, valor});
}

// Compares names without regard to case and returns null when there is no match, so the caller
// must test the result. The pointer leads into the ListaTags vector and may dangle once another
// tag is added.
TTag* TEntidade::tag(const QString& variavel) {
    for (TTag& t : ListaTags) {
        if (t.variavel.toString().compare(variavel, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

// ---------------------------------------------------------------- TF_Notify

TF_Notify::TF_Notify(QWidget* owner)
    : forms::TF_Single_Form5(owner),
      qryDestinatario(QStringLiteral("Data_Base")),
      dsDestinatario(&qryDestinatario),
      qryEntidade(QStringLiteral("Data_Base")),
      qryRemetente(QStringLiteral("Data_Base")),
      qryLocalizaEmailEntidade(QStringLiteral("Data_Base")),
      qryInserirEmailEntidade(QStringLiteral("Data_Base")) {
    setObjectName(QStringLiteral("F_Notify"));
    setCaption(QStringLiteral("Notificação"));
    btnEnviar = ToolBar1->insertButton(QStringLiteral("btnEnviar"), QStringLiteral("&Enviar"),
                                       QStringLiteral("Enviar Notificação"), B_Sair);
    btnEnviar->onClick = [this](QWidget&) { btnEnviarClick(); };
    // The first three calls append their blocks to the body layout, so their order is the order on
    // the screen, from top to bottom.
    montaMensagem();
    montaDestinatarios();
    montaAnexos();
    preparaConsultas();

    // The shared look-up dialog the address and subject look-ups use; the
    // library's exit frees it.
    if (!forms::F_PesquisaGlobal2)
        forms::F_PesquisaGlobal2 = plat::Form::create<forms::TF_PesquisaGlobal2>(nullptr);
}

void TF_Notify::montaMensagem() {
    auto* remetente = new QHBoxLayout;
    remetente->addWidget(
        new plat::Label(QStringLiteral("lblRemetente"), QStringLiteral("Remetente"), body()));
    cmbRemetente = new plat::ComboBox(QStringLiteral("cmbRemetente"), body(),
                                      plat::ControlKind::DBLookupCombo);
    // The sender is chosen from the list and not typed; gerenciarNotificacoes fills it from
    // qryRemetente.
    cmbRemetente->setDropDownList(true);
    remetente->addWidget(cmbRemetente, 1);
    bodyLayout()->addLayout(remetente);

    auto* assunto = new QHBoxLayout;
    assunto->addWidget(
        new plat::Label(QStringLiteral("lblAssunto"), QStringLiteral("Assunto"), body()));
    edtAssunto = new plat::Edit(QStringLiteral("edtAssunto"), body());
    btnLocalizarAssunto =
        new plat::SpeedButton(QStringLiteral("btnLocalizarAssunto"), QStringLiteral("..."), body());
    btnLocalizarAssunto->setHint(QStringLiteral("Selecionar o Assunto"));
    btnLocalizarAssunto->onClick = [this](QWidget&) { btnLocalizarAssuntoClick(); };
    assunto->addWidget(edtAssunto, 1);
    assunto->addWidget(btnLocalizarAssunto);
    bodyLayout()->addLayout(assunto);

    bodyLayout()->addWidget(
        new plat::Label(QStringLiteral("lblMensagem"), QStringLiteral("Mensagem"), body()));
    meMensagens = new plat::Memo(QStringLiteral("meMensagens"), body());
    bodyLayout()->addWidget(meMensagens);
}

void TF_Notify::montaDestinatarios() {
    gbDestinatarios = new plat::GroupBox(QStringLiteral("gbDestinatarios"),
                                         QStringLiteral("Destinatários"), body());
    auto* destinatarios = new QVBoxLayout(gbDestinatarios);
    grdDestinatario = new plat::GridView(QStringLiteral("grdDestinatario"), gbDestinatarios);
    // The column names are the aliases selected by qryDestinatario in preparaConsultas, so
    // renaming one means changing both places. Code and name are read-only; the address column
    // stays editable and is a memo because it can hold several addresses joined by semicolons.
    plat::GridViewColumn selecionado(QStringLiteral("SELECIONADO"), QString(), 24);
    selecionado.kind = plat::ColumnKind::CheckBox;
    plat::GridViewColumn codigo(QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("Código"), 70);
    codigo.readOnly = true;
    plat::GridViewColumn razao(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Razão Social"), 250);
    razao.readOnly = true;
    plat::GridViewColumn email(QStringLiteral("EMAIL"), QStringLiteral("e-mail"), 250);
    email.kind = plat::ColumnKind::Memo;
    grdDestinatario->setColumns({selecionado, codigo, razao, email});
    grdDestinatario->setDataSource(&dsDestinatario);
    destinatarios->addWidget(grdDestinatario);
    auto* selecao = new QHBoxLayout;
    btnEmailDestinatario = new plat::SpeedButton(QStringLiteral("btnEmailDestinatario"),
                                                 QStringLiteral("..."), gbDestinatarios);
    btnEmailDestinatario->onClick = [this](QWidget&) { btnEmailDestinatarioClick(); };
    b_SelecionarTodos = new plat::Button(QStringLiteral("b_SelecionarTodos"),
                                         QStringLiteral("Selecionar Todos"), gbDestinatarios);
    // The three buttons hand marcaDestinatarios a rule from old to new value. This one turns 0
    // into 1 and leaves the rest, the next turns 1 into 0, and the last turns 0 into 1 and
    // anything else into 0.
    b_SelecionarTodos->onClick = [this](QWidget&) {
        marcaDestinatarios([](int v) { return v == 0 ? 1 : v; });
    };
    b_DesmarcarTodos = new plat::Button(QStringLiteral("b_DesmarcarTodos"),
                                        QStringLiteral("Desmarcar Todos"), gbDestinatarios);
    b_DesmarcarTodos->onClick = [this](QWidget&) {
        marcaDestinatarios([](int v) { return v == 1 ? 0 : v; });
    };
    b_InverterSelecao = new plat::Button(QStringLiteral("b_InverterSelecao"),
                                         QStringLiteral("Inverter Seleção"), gbDestinatarios);
    b_InverterSelecao->onClick = [this](QWidget&) {
        marcaDestinatarios([](int v) { return v != 0 ? 0 : 1; });
    };
    for (QWidget* w : std::initializer_list<QWidget*>{btnEmailDestinatario, b_SelecionarTodos,
                                                      b_DesmarcarTodos, b_InverterSelecao})
        selecao->addWidget(w);
    selecao->addStretch();
    destinatarios->addLayout(selecao);
    bodyLayout()->addWidget(gbDestinatarios, 1);
}

void TF_Notify::montaAnexos() {
    pnlAnexo = new plat::Panel(QStringLiteral("pnlAnexo"), body());
    auto* anexo = new QVBoxLayout(pnlAnexo);
    anexo->addWidget(
        new plat::Label(QStringLiteral("lblAnexo"), QStringLiteral("Anexo"), pnlAnexo));
    lvAnexos = new plat::ListView(QStringLiteral("lvAnexos"), pnlAnexo);
    lvAnexos->setColumns({QStringLiteral("Arquivo"), QStringLiteral("Tamanho")});
    // The row carries just the file name and size, so the path is found through the name. That
    // works because adicionarAnexo refuses a name that is already in the list.
    lvAnexos->onDblClick = [this](QWidget&) {
        if (QTreeWidgetItem* item = lvAnexos->currentItem()) {
            for (const auto& a : listaAnexos) {
                if (a->nomeArquivo == item->text(0))
                    AbreArquivo(a->caminhoArquivo);
            }
        }
    };
    anexo->addWidget(lvAnexos);
    auto* anexoBotoes = new QHBoxLayout;
    btnAnexarArquivo =
        new plat::SpeedButton(QStringLiteral("btnAnexarArquivo"), QStringLiteral("+"), pnlAnexo);
    btnAnexarArquivo->setHint(QStringLiteral("Anexar Arquivo"));
    btnAnexarArquivo->onClick = [this](QWidget&) { btnAnexarArquivoClick(); };
    btnRemoverAnexo =
        new plat::SpeedButton(QStringLiteral("btnRemoverAnexo"), QStringLiteral("-"), pnlAnexo);
    btnRemoverAnexo->setHint(QStringLiteral("Remover Anexo"));
    btnRemoverAnexo->onClick = [this](QWidget&) { btnRemoverAnexoClick(); };
    anexoBotoes->addWidget(btnAnexarArquivo);
    anexoBotoes->addWidget(btnRemoverAnexo);
    anexoBotoes->addStretch();
    anexo->addLayout(anexoBotoes);
    bodyLayout()->addWidget(pnlAnexo);
    opdCaminhoDocumento.filter = QStringLiteral("*.*|*.*");
}

void TF_Notify::preparaConsultas() {
    // The recipients live in memory only: the grid is filled by the composer.
    qryDestinatario.setName(QStringLiteral("qryDestinatario"));
    // The condition 1 = 2 gives an empty result that still defines the five columns;
    // alimentarGridDestinatario appends the rows. ID_ENTIDADE has no grid column but is needed on
    // sending, to find the entity behind a row.
    qryDestinatario.sql().setLines(
        {QStringLiteral("SELECT 0 SELECIONADO,"), QStringLiteral("E.ID_ENTIDADE ID_ENTIDADE ,"),
         QStringLiteral("E.CODIGO_ENTIDADE CODIGO_CLIENTE  ,"),
         QStringLiteral("e.nome RAZAO_SOCIAL ,"), QStringLiteral("e.e_mail EMAIL"),
         QStringLiteral("FROM talda_ven.entidade e"), QStringLiteral("WHERE 1 = 2")});
    // Posting a row runs one of these statements, and each is nothing but an SQL comment. A real
    // statement here would write ticks and typed addresses towards the party table.
    for (plat::SqlLines* s :
         {&updDestinatario.insertSql(), &updDestinatario.modifySql(), &updDestinatario.deleteSql()})
        s->setText(QStringLiteral("/* os destinatários ficam na memória */"));
    qryDestinatario.setUpdateObject(&updDestinatario);

    // The left join keeps a party without addresses in the result, so its code and name can still
    // be shown. Its missing kind becomes 'PE', which matches neither of the kinds that
    // alimentarGridDestinatario filters for.
    qryEntidade.sql().setLines({QStringLiteral("select e.codigo_entidade ,"),
                                QStringLiteral("e.nome ,"), QStringLiteral("em.email   ,"),
                                QStringLiteral("nvl(em.tipo_mail,'PE')   tipo_mail"),
                                QStringLiteral("from talda_ven.entidade e"),
                                QStringLiteral("left join talda_ven.entidade_email em"),
                                QStringLiteral("on em.id_entidade        = e.id_entidade"),
                                QStringLiteral("where e.id_entidade            = :id_entidade"),
                                QStringLiteral("order by em.id_entidade_email")});
    // ORDEM puts the default sender of the process ahead of the user's own addresses.
    // gerenciarNotificacoes relies on this when it preselects the first item.
    qryRemetente.sql().setLines(
        {QStringLiteral("SELECT T.*"), QStringLiteral("FROM("), QStringLiteral("SELECT 1 ORDEM,"),
         QStringLiteral("REMETENTE_DEFAULT"), QStringLiteral("FROM TALDA.PROCESSO_NOTIFICACAO"),
         QStringLiteral("WHERE ID_PROCESSO_NOTIFICACAO = :ID_PROCESSO"),
         QStringLiteral("UNION ALL"), QStringLiteral("SELECT 2 ORDEM,"),
         QStringLiteral("EM.EMAIL REMETENTE_DEFAULT"),
         QStringLiteral("FROM TALDA_RH.FUNCIONARIO F ,"),
         QStringLiteral("TALDA_VEN.ENTIDADE_EMAIL EM"),
         QStringLiteral("WHERE F.ID_ENTIDADE    = EM.ID_ENTIDADE"),
         QStringLiteral("AND TRIM(F.USERNAME)       = TRIM(:USUARIO)"), QStringLiteral(") T"),
         QStringLiteral("ORDER BY  T.ORDEM")});
    // The kind must match exactly, but the address is compared in lower case, so the same address
    // typed in capitals counts as already stored.
    qryLocalizaEmailEntidade.sql().setLines({QStringLiteral("SELECT 1"),
                                             QStringLiteral("FROM TALDA_VEN.ENTIDADE_EMAIL"),
                                             QStringLiteral("WHERE ID_ENTIDADE = :ID_ENTIDADE"),
                                             QStringLiteral("AND TIPO_MAIL = :TIPO_EMAIL"),
                                             QStringLiteral("AND LOWER(EMAIL) = LOWER(:EMAIL)")});
    qryInserirEmailEntidade.sql().setLines(
        {QStringLiteral("INSERT INTO TALDA_VEN.ENTIDADE_EMAIL ("),
         QStringLiteral("ID_ENTIDADE_EMAIL,"), QStringLiteral("ID_ENTIDADE,"),
         QStringLiteral("TIPO_MAIL,"), QStringLiteral("EMAIL)"), QStringLiteral("VALUES ("),
         QStringLiteral("nextval('TALDA_VEN.SQ_ENTIDADE_EMAIL'),"), QStringLiteral(":ID_ENTIDADE,"),
         QStringLiteral(":TIPO_MAIL,"), QStringLiteral(":EMAIL)")});
}

// Members are destroyed before the base class deletes its child widgets; left to that, the grid
// would outlast dsDestinatario.
TF_Notify::~TF_Notify() {
    // The grid goes before the recipients' data source it is linked to.
    delete grdDestinatario;
}

// Process 1 uses the financial addresses, 2 the purchasing ones, and any other number the personal
// ones. The grid filling, the address look-up and the storing of new addresses share this mapping,
// so an address saved for process 1 is offered again for process 1.
QString TF_Notify::tipoEmail() const {
    switch (idProcesso) {
        case 1:
            return QStringLiteral("FI");
        case 2:
            return QStringLiteral("CP");
        default:
            return QStringLiteral("PE");
    }
}

// Prepares the composer for one process and company, and is to be called before the form is used.
// The process number comes first because the sender query and the grid filling read it.
// listaAnexos is not touched here.
void TF_Notify::gerenciarNotificacoes(const QString& tabela, const TListaEntidades& ListaEntidade,
                                      bool vExibiListaAnexos, qint64 vCodigoEmpresa,
                                      qint64 idTipoProcesso) {
    idProcesso = idTipoProcesso;
    vTabela = tabela;
    codigoEmpresa = vCodigoEmpresa;
    pnlAnexo->setVisible(vExibiListaAnexos);
    // The memo takes over the height that the hidden attachment panel leaves free.
    meMensagens->setFixedHeight(vExibiListaAnexos ? 248 : 378);

    // Reopening the query discards the rows of an earlier call, since its SELECT returns none;
    // without it the recipients would pile up.
    qryDestinatario.close();
    qryDestinatario.open();
    qryRemetente.close();
    qryRemetente.paramByName(QStringLiteral("ID_PROCESSO")).setAsInteger(idProcesso);
    qryRemetente.paramByName(QStringLiteral("USUARIO")).setAsString(CurrentDbUser().trimmed());
    qryRemetente.open();
    QStringList remetentes;
    for (qryRemetente.first(); !qryRemetente.eof(); qryRemetente.next())
        remetentes << qryRemetente.fieldByName(QStringLiteral("REMETENTE_DEFAULT")).asString();
    cmbRemetente->setItems(remetentes);
    // Picks the process's default sender if it has one, otherwise the user's first address. With
    // an empty list, -1 leaves nothing selected, and the check before sending asks for a sender.
    cmbRemetente->setItemIndex(remetentes.isEmpty() ? -1 : 0);

    // Kept for the sending step, where alimentarListaNotificacoes goes back from a grid row to its
    // entity and so to its tags.
    ListaEntidades = ListaEntidade;
    alimentarGridDestinatario();
}

void TF_Notify::alimentarGridDestinatario() {
    for (const auto& entidade : ListaEntidades) {
        qryEntidade.close();
        qryEntidade.paramByName(QStringLiteral("id_entidade")).setAsInteger(entidade->idEntidade);
        qryEntidade.open();
        // An entity the query does not find still gets a row, with its id but without code and
        // name.
        const bool achou = !qryEntidade.isEmpty();
        QStringList emails;
        // Addresses are prefilled for these two processes alone; for the others the column starts
        // empty and the user fills it. In process 1, addresses a (FI), b (CP) and c (FI) give
        // "a;c".
        if (idProcesso == 1 || idProcesso == 2) {
            for (qryEntidade.first(); !qryEntidade.eof(); qryEntidade.next()) {
                if (qryEntidade.fieldByName(QStringLiteral("tipo_mail")).asString() == tipoEmail())
                    emails << qryEntidade.fieldByName(QStringLiteral("email")).asString();
            }
            // The loop has run past the last row, so the cursor goes back before the code and name
            // are read below.
            qryEntidade.first();
        }
        qryDestinatario.append();
        qryDestinatario.fieldByName(QStringLiteral("SELECIONADO")).setAsInteger(1);
        if (achou) {
            qryDestinatario.fieldByName(QStringLiteral("CODIGO_CLIENTE"))
                .setValue(qryEntidade.fieldByName(QStringLiteral("codigo_entidade")).value());
            qryDestinatario.fieldByName(QStringLiteral("RAZAO_SOCIAL"))
                .setValue(qryEntidade.fieldByName(QStringLiteral("nome")).value());
        }
        qryDestinatario.fieldByName(QStringLiteral("ID_ENTIDADE"))
            .setAsInteger(entidade->idEntidade);
        qryDestinatario.fieldByName(QStringLiteral("EMAIL")).setAsString(emails.join(';'));
        qryDestinatario.post();
    }
    qryEntidade.close();
    qryDestinatario.first();
}

// Lists the attachments on showing, so files added through adicionarAnexo before the form was
// visible appear too.
void TF_Notify::FormShow() {
    forms::TF_Single_Form5::FormShow();
    mostraAnexos();
}

void TF_Notify::mostraAnexos() {
    lvAnexos->clear();
    for (const auto& a : listaAnexos)
        lvAnexos->addRow({a->nomeArquivo, a->tamanhoArquivo});
}

// Refuses a second file of the same name, ignoring case and even from another folder, because
// opening and removing find an attachment by its name. It stores its own copy, whose idEntidade
// comes from the parameter and not from the struct passed in; 0 means all recipients.
bool TF_Notify::adicionarAnexo(const TAnexo& anexo, qint64 idEntidade) {
    for (const auto& a : listaAnexos) {
        if (a->nomeArquivo.compare(anexo.nomeArquivo, Qt::CaseInsensitive) == 0) {
            aviso(QStringLiteral("ATENÇÃO: O Arquivo\" %1\" já foi anexado. Por favor verifique.")
                      .arg(anexo.nomeArquivo));
            return false;
        }
    }
    auto copia = std::make_shared<TAnexo>(anexo);
    copia->idEntidade = idEntidade;
    listaAnexos.push_back(copia);
    return true;
}

void TF_Notify::removerAnexo(const QString& arquivo) {
    std::erase_if(listaAnexos, [&](const auto& a) { return a->nomeArquivo == arquivo; });
}

void TF_Notify::btnAnexarArquivoClick() {
    if (!plat::Dialogs::current().openFile(opdCaminhoDocumento))
        return;
    const QFileInfo file(opdCaminhoDocumento.fileName);
    if (!file.exists())
        return;
    TAnexo anexo{file.fileName(), file.absoluteFilePath(),
                 getTamanhoArquivoFormatado(file.absoluteFilePath()), 0};
    // The row is added when the list has accepted the file, which keeps the view and listaAnexos
    // in step. The 0 makes a file picked here go to all recipients.
    if (adicionarAnexo(anexo, 0))
        lvAnexos->addRow({anexo.nomeArquivo, anexo.tamanhoArquivo});
}

void TF_Notify::btnRemoverAnexoClick() {
    QTreeWidgetItem* item = lvAnexos->currentItem();
    if (!item)
        return;
    // The name is read before the item goes. Deleting a QTreeWidgetItem also takes its row out of
    // the view, so no redraw is needed.
    removerAnexo(item->text(0));
    delete item;
}

// Returns -1 for a file that does not exist, to tell it from an empty one, which gives 0.
qint64 TF_Notify::TamanhoArquivoBytes(const QString& arquivo) {
    const QFileInfo file(arquivo);
    return file.exists() ? file.size() : -1;
}

// The upper limits are strict, so exactly 1048576 bytes is still shown as 1024 Kb. 1024 counts as
// bytes, and 1536 gives 1.5 Kb. The division is done on a double to keep the fraction.
QString TF_Notify::formatarTamanhoArquivo(qint64 bytes) {
    const double b = double(bytes);
    if (bytes > 1073741824)
        return plat::fmt::formatFloat(QStringLiteral("#.## Gb"), b / 1073741824);
    if (bytes > 1048576)
        return plat::fmt::formatFloat(QStringLiteral("#.## Mb"), b / 1048576);
    if (bytes <= 1024)
        return plat::fmt::formatFloat(QStringLiteral("#.## bytes"), b);
    return plat::fmt::formatFloat(QStringLiteral("#.## Kb"), b / 1024);
}

QString TF_Notify::getTamanhoArquivoFormatado(const QString& Caminho) {
    return formatarTamanhoArquivo(TamanhoArquivoBytes(Caminho));
}

void TF_Notify::marcaDestinatarios(const std::function<int(int)>& novoValor) {
    // Comes first because the loop moves through the rows, and a row may still be in edit.
    qryDestinatario.checkBrowseMode();
    for (qryDestinatario.first(); !qryDestinatario.eof(); qryDestinatario.next()) {
        plat::Field& f = qryDestinatario.fieldByName(QStringLiteral("SELECIONADO"));
        const int atual = int(f.asInteger());
        // A row that already has the wanted value is passed over, which spares it an edit and a
        // post.
        if (novoValor(atual) == atual)
            continue;
        qryDestinatario.edit();
        f.setAsInteger(novoValor(atual));
        qryDestinatario.post();
    }
    qryDestinatario.first();
}

// Reads the rows by index and not with first() and next(), so the user's current row stays where
// it is. The value must be exactly 1, the same test alimentarListaNotificacoes applies.
bool TF_Notify::existeDestinatarioSelecionado() {
    for (int row = 0; row < qryDestinatario.recordCount(); ++row) {
        const plat::Field& f = qryDestinatario.fieldByName(QStringLiteral("SELECIONADO"));
        if (qryDestinatario.valueAt(row, f.index()).toInt() == 1)
            return true;
    }
    return false;
}

QString TF_Notify::consultaEmailsDestinatario() {
    // The party's addresses of the other kinds; every kind outside the two
    // processes that have their own. (Seven kinds are more than the server's
    // DECODE takes, hence the CASE.)
    const QString tipo = idProcesso == 1 || idProcesso == 2 ? tipoEmail() : QStringLiteral("TODOS");
    const qint64 codigo = qryDestinatario.fieldByName(QStringLiteral("CODIGO_CLIENTE")).asInteger();
    return QStringLiteral(
               "select em.email \"Email\",\n"
               "case em.tipo_mail when 'FI' then 'Financeiro' when 'FA' then 'Faturamento' "
               "when 'CO' then 'Comercial' when 'EX' then 'Exportação' when 'PE' then 'Pessoal' "
               "when 'CP' then 'Compras' else 'Transferencia de Arquivos' end \"Tipo de Email\"\n"
               "from talda_ven.entidade_email em,\ntalda_ven.entidade e\n"
               "where em.id_entidade = e.id_entidade\nand e.codigo_entidade = %1\n"
               "and em.tipo_mail <> '%2'")
        .arg(codigo)
        .arg(tipo);
}

// Offers the ready-made texts of the current process. The value picked from this query is used as
// id_auto_texto by btnLocalizarAssuntoClick.
QString TF_Notify::consultaAssuntos() const {
    return QStringLiteral(
               "select id_auto_texto \"Código\",\nassunto \"Assunto\",\n"
               "mensagem \"Mensagem\"\nfrom talda.auto_texto\n"
               "where id_processo_notificacao = %1")
        .arg(idProcesso);
}

void TF_Notify::btnEmailDestinatarioClick() {
    qryDestinatario.checkBrowseMode();
    if (qryDestinatario.isEmpty())
        return;
    const plat::Value escolhido =
        forms::F_PesquisaGlobal2->Open(consultaEmailsDestinatario(), 1, 2, 3, forms::pgWordSearch);
    if (escolhido.isNull())
        return;
    plat::Field& email = qryDestinatario.fieldByName(QStringLiteral("EMAIL"));
    const QString atual = email.asString();
    qryDestinatario.edit();
    // A chosen address is added behind the existing ones: "a" followed by a choice of b becomes
    // "a;b". The semicolon is the separator that the validation and the storing split on.
    email.setAsString(atual.isEmpty() ? escolhido.toString()
                                      : atual + QLatin1Char(';') + escolhido.toString());
    qryDestinatario.post();
}

void TF_Notify::btnLocalizarAssuntoClick() {
    const plat::Value id =
        forms::F_PesquisaGlobal2->Open(consultaAssuntos(), 1, 2, 3, forms::pgWordSearch);
    if (id.isNull())
        return;
    const QString condicao = QStringLiteral("id_processo_notificacao = %1").arg(idProcesso);
    const QString table = QStringLiteral("talda.auto_texto");
    const QString key = QStringLiteral("id_auto_texto");
    // The subject is replaced, while the message text below is appended, so what the user has
    // already written in the memo stays.
    edtAssunto->setText(
        LookupValue(table, QStringLiteral("assunto"), key, condicao, id).toString());
    meMensagens->appendPlainText(
        LookupValue(table, QStringLiteral("mensagem"), key, condicao, id).toString());
}

// Builds one notification per ticked row. Text, subject, sender and attachment list are the same
// for all of them; what differs comes from the row and its entity.
TListaNotificacoes TF_Notify::alimentarListaNotificacoes() {
    TListaNotificacoes lista;
    for (qryDestinatario.first(); !qryDestinatario.eof(); qryDestinatario.next()) {
        if (qryDestinatario.fieldByName(QStringLiteral("SELECIONADO")).asInteger() != 1)
            continue;
        TNotificacoes n;
        n.assunto = edtAssunto->text();
        n.mensagem = meMensagens->text();
        n.remetente = cmbRemetente->text();
        n.destinatario = qryDestinatario.fieldByName(QStringLiteral("EMAIL")).asString();
        n.tabela = vTabela;
        n.chave = qryDestinatario.fieldByName(QStringLiteral("ID_ENTIDADE")).asString();
        n.nome = qryDestinatario.fieldByName(QStringLiteral("RAZAO_SOCIAL")).asString();
        n.idProcesso = idProcesso;
        n.codigoEmpresa = codigoEmpresa;
        // The full list goes along with the notification, and anexosDa later picks the files that
        // belong to this recipient.
        n.ListaAnexos = listaAnexos;
        const qint64 id = qryDestinatario.fieldByName(QStringLiteral("ID_ENTIDADE")).asInteger();
        // Entidade has to be set, because acrescenta reads the tags through it. The grid rows were
        // made from ListaEntidades, so their ids are found there.
        for (const auto& e : ListaEntidades) {
            if (e->idEntidade == id)
                n.Entidade = e;
        }
        lista.push_back(std::move(n));
    }
    return lista;
}

void TF_Notify::btnEnviarClick() {
    if (plat::messageDlg(QStringLiteral("Deseja Enviar as Notificações?"),
                         plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes) {
        return;
    }
    // Settles a tick or address still being edited, so that the check and the list below see it.
    qryDestinatario.checkBrowseMode();
    if (!existeDestinatarioSelecionado()) {
        aviso(QStringLiteral(
            "ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique."));
        return;
    }
    try {
        listaNotificacoes = alimentarListaNotificacoes();
        if (validarListaDeEmail(listaNotificacoes)) {
            // Runs after the validation, so addresses that were refused are not stored. It commits
            // on its own, so new addresses remain on file even if the queueing below fails.
            gravarEmailsEntidade(listaNotificacoes);
            // A failure was told already; nothing went to the queue, so the
            // composer stays open with the user's text for another try.
            if (!notificar(listaNotificacoes)) {
                listaNotificacoes.clear();
                return;
            }
            plat::showMessage(QStringLiteral("Notificações Geradas com Sucesso!"));
        }
        listaNotificacoes.clear();
        closeForm();
    } catch (const plat::Error& e) {
        // Since closeForm was not reached, the composer stays open with its text, and the list is
        // built anew at the next attempt.
        listaNotificacoes.clear();
        plat::showMessage(QStringLiteral("Erro: ") + e.message());
    }
}

// Checks the form of a single address: at least 8 characters, exactly one @, a dot somewhere, and
// no accented letters or listed symbols. The semicolon is among those symbols, so a list must be
// split before it comes here.
bool TF_Notify::validarEmail(const QString& email) {
    static const QString invalidos =
        QStringLiteral("àâêôûãõáéíóúçüñýÀÂÊÔÛÃÕÁÉÍÓÚÇÜÑÝ*;:/\\|#$%&*§!()][{}<>˜ˆ´ªº+¹²³");
    if (email.size() < 8 || email.count(QLatin1Char('@')) != 1 || !email.contains(QLatin1Char('.')))
        return false;
    const QString pontas = QStringLiteral(".@");
    if (pontas.contains(email.front()) || pontas.contains(email.back()))
        return false;
    const qsizetype at = email.indexOf(QLatin1Char('@'));
    // Both neighbours of the @ exist, because the test above has ruled out an @ at either end.
    if (email[at - 1] == QLatin1Char('.') || email[at + 1] == QLatin1Char('.'))
        return false;
    for (const QChar c : email) {
        if (invalidos.contains(c))
            return false;
    }
    return true;
}

// Stops at the first problem and names the entity, so the user sees one warning per attempt.
// Message, sender, subject and address are checked in that order, and an empty list passes.
bool TF_Notify::validarListaDeEmail(const TListaNotificacoes& pListaNotificacoes) {
    for (const TNotificacoes& n : pListaNotificacoes) {
        const QString quem = n.chave + QStringLiteral(" - ") + n.nome + QLatin1Char('!');
        QString problema;
        if (n.mensagem.trimmed().isEmpty())
            problema = QStringLiteral("É Necessário Informar uma Mensagem para a Entidade: ");
        else if (n.remetente.isEmpty())
            problema = QStringLiteral("É Necessário Informar o Remetente para a Entidade: ");
        else if (n.assunto.isEmpty())
            problema = QStringLiteral("É Necessário Informar o Assunto para a Entidade: ");
        else if (n.destinatario.isEmpty())
            problema = QStringLiteral("É Necessário informar o Email para a Entidade: ");
        else {
            // Pieces are tested as they were split, so the empty piece after a trailing semicolon
            // counts as an invalid address.
            for (const QString& endereco : n.destinatario.split(QLatin1Char(';'))) {
                if (!validarEmail(endereco)) {
                    problema = QStringLiteral("Email Inválido para a Entidade: ");
                    break;
                }
            }
        }
        if (!problema.isEmpty()) {
            aviso(problema + quem);
            return false;
        }
    }
    return true;
}

void TF_Notify::gravarEmailsEntidade(const TListaNotificacoes& lista) {
    for (const TNotificacoes& n : lista) {
        QString destinatarios = n.destinatario.trimmed();
        // The address column is a memo, so line breaks can get in; they are dropped before the
        // split to keep them out of the stored address.
        destinatarios.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        for (const QString& bruto : destinatarios.split(QLatin1Char(';'))) {
            const QString email = bruto.trimmed();
            if (email.isEmpty())
                continue;
            // The look-up stands outside the try, so its failure ends the sending, whereas a
            // failed insert is passed over.
            qryLocalizaEmailEntidade.close();
            qryLocalizaEmailEntidade.paramByName(QStringLiteral("ID_ENTIDADE"))
                .setAsString(n.chave);
            qryLocalizaEmailEntidade.paramByName(QStringLiteral("TIPO_EMAIL"))
                .setAsString(tipoEmail());
            qryLocalizaEmailEntidade.paramByName(QStringLiteral("EMAIL")).setAsString(email);
            qryLocalizaEmailEntidade.open();
            const bool existe = !qryLocalizaEmailEntidade.isEmpty();
            qryLocalizaEmailEntidade.close();
            if (existe)
                continue;
            try {
                qryInserirEmailEntidade.paramByName(QStringLiteral("ID_ENTIDADE"))
                    .setAsString(n.chave);
                qryInserirEmailEntidade.paramByName(QStringLiteral("TIPO_MAIL"))
                    .setAsString(tipoEmail());
                qryInserirEmailEntidade.paramByName(QStringLiteral("EMAIL"))
                    .setAsString(email.toLower());
                qryInserirEmailEntidade.execSql();
                // Commits address by address, so a later one that cannot be stored does not undo
                // those before it.
                commitLikeTheBlock();
            } catch (const plat::DbError&) {
                // An address that cannot be stored is still sent to.
            }
        }
    }
}

// Replaces tag names without regard to case: with <TOTAL> set to 10, "Total: <total>" becomes
// "Total: 10". The tags work one after another on the same text, so a value that contains the name
// of a later tag is expanded in turn.
QString TF_Notify::SubstituiVariavelMensagem(const std::vector<TTag>& ListaTags,
                                             const QString& mensagemOriginal) {
    QString texto = mensagemOriginal;
    for (const TTag& t : ListaTags) {
        const QString variavel = t.variavel.toString();
        // An empty search text matches at every position in QString::replace, which would put the
        // value between all characters.
        if (!variavel.isEmpty())
            texto.replace(variavel, t.valor.toString(), Qt::CaseInsensitive);
    }
    return texto;
}

// Works in two steps: it builds the complete batch, then runs it. A false result means the user
// has already been shown the error, so the caller adds no message of its own.
bool TF_Notify::notificar(const TListaNotificacoes& pListaNotificacoes) {
    if (pListaNotificacoes.empty())
        return true;  // nothing runs, so nothing is committed either
    Envio envio;
    try {
        for (const TNotificacoes& n : pListaNotificacoes)
            acrescenta(envio, n);
    } catch (const plat::Error& e) {
        plat::messageDlg(e.message(), plat::MsgType::Error, plat::Btn::Ok);
        return false;
    }
    // SIZE_MAX stands for "no statement reported" and fails the range test below, which then
    // chooses the notification wording.
    size_t falhou = SIZE_MAX;
    try {
        // One unit: every notification with its attachments, or nothing.
        sharedDatabase().executeBatch(envio.comandos, nullptr, &falhou);
    } catch (const plat::DbError& e) {
        // A notification with two attachments has the flags false, true, true; a failure at index
        // 1 is therefore reported as an attachment error.
        const bool anexo = falhou < envio.ehAnexo.size() && envio.ehAnexo[falhou];
        plat::messageDlg((anexo ? QStringLiteral("Erro ao gerar Anexo Notificação. Erro: ")
                                : QStringLiteral("Erro ao gerar Notificação. Erro: ")) +
                             e.serverMessage(),
                         plat::MsgType::Error, plat::Btn::Ok);
        return false;
    }
    // Reached after the batch has succeeded. It stands outside the try, so a failing commit goes
    // to the caller as an exception and not as a false result.
    commitLikeTheBlock();
    return true;
}

}  // namespace frame
