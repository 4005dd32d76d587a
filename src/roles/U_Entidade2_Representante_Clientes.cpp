/*
 * Lists an agent's client links, either active or excluded, and excludes or reactivates the marked
 * ones. MostraClientes reads the list and stores which kind it shows in ativos_, from which
 * AplicaBotoes derives the enabled buttons, so the buttons must be set after the query is open.
 * Marks live in SELECAO, a column the query computes as 0, and are lost at each new read. The
 * exclude and reactivate buttons collect the marked client codes first, then change the rows one
 * by one and pass the cached changes to GravaPendentes.
 */
#include "roles/U_Entidade2_Representante_Clientes.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "frame/GravaPendentes.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "roles/RepresentanteComum.h"
#include "roles/U_Entidade2_Representante.h"
#include "roles/U_Entidade2_Representante_Adiciona_Cliente.h"
#include "ui/Dialogs.h"

namespace roles {

TRepresentanteClientes::TRepresentanteClientes(TF_Entidade2_Representante& tela, QWidget* pagina)
    : tela_(tela) {
    Q_Cliente_Representante.setName(QStringLiteral("Q_Cliente_Representante"));
    Upd_Cliente_Representante.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_FIN.CLIENTE_REPRESENTANTE (ID_CLIENTE_REPRESENTANTE, CODIGO_CLIENTE,\n"
        "  CODIGO_REPRESENTANTE)\n"
        "VALUES (:ID_CLIENTE_REPRESENTANTE, :CODIGO_CLIENTE, :CODIGO_REPRESENTANTE)"));
    // Writes the two exclusion columns and nothing else. A row whose sole change is its SELECAO
    // mark therefore writes back the values it already had.
    Upd_Cliente_Representante.modifySql().setText(QStringLiteral(
        "UPDATE TALDA_FIN.CLIENTE_REPRESENTANTE\n"
        "   SET DATA_EXCLUSAO = :DATA_EXCLUSAO, USUARIO_EXCLUSAO = :USUARIO_EXCLUSAO\n"
        " WHERE ID_CLIENTE_REPRESENTANTE = :OLD_ID_CLIENTE_REPRESENTANTE"));
    // Deleting a link toggles its exclusion: an excluded link comes back.
    Upd_Cliente_Representante.deleteSql().setText(QStringLiteral(
        "UPDATE TALDA_FIN.CLIENTE_REPRESENTANTE\n"
        "   SET USUARIO_EXCLUSAO = CASE WHEN DATA_EXCLUSAO IS NULL THEN SESSION_USER END,\n"
        "       DATA_EXCLUSAO = CASE WHEN DATA_EXCLUSAO IS NULL THEN LOCALTIMESTAMP(0) END\n"
        " WHERE ID_CLIENTE_REPRESENTANTE = :OLD_ID_CLIENTE_REPRESENTANTE"));
    // Edits stay in the dataset until they are applied, which lets MarcaClientes post marks for a
    // column that no table has.
    Q_Cliente_Representante.setCachedUpdates(true);
    Q_Cliente_Representante.setUpdateObject(&Upd_Cliente_Representante);
    // A new row gets its key from the sequence and the screen's agent at once, as the insert
    // statement needs both.
    Q_Cliente_Representante.afterInsert = [this](plat::DataSet& q) {
        Campo(q, "ID_CLIENTE_REPRESENTANTE")
            .setValue(plat::Value(
                frame::NextSequenceValue(QStringLiteral("TALDA_FIN.SQ_CLIENTE_REPRESENTANTE"))));
        Campo(q, "CODIGO_REPRESENTANTE").setValue(plat::Value(tela_.codigoRepresentante()));
    };

    auto* coluna = new QVBoxLayout(pagina);
    rbAtivo = new plat::RadioButton(QStringLiteral("rbAtivo"), QStringLiteral("Ativo"), pagina);
    rbExcluido =
        new plat::RadioButton(QStringLiteral("rbExcluido"), QStringLiteral("Excluído"), pagina);
    rbAtivo->setChecked(true);
    btnAdicionaCliente = representante::botao("btnAdicionaCliente", "Adiciona", pagina);
    btnExcluiCliente = representante::botao("btnExcluiCliente", "Exclui", pagina);
    btnAtivaCliente = representante::botao("btnAtivaCliente", "Ativa", pagina);
    btnSelecionarTodos = representante::botao("btnSelecionarTodos", "Selecionar Todos", pagina);
    btnDesmarcarTodos = representante::botao("btnDesmarcarTodos", "Desmarcar Todos", pagina);
    btnInverterSelecao = representante::botao("btnInverterSelecao", "Inverter Seleção", pagina);
    representante::barra(
        coluna, {rbAtivo, rbExcluido, btnAdicionaCliente, btnExcluiCliente, btnAtivaCliente});
    auto* legenda = new plat::Label(QStringLiteral("lblNaoAtualizado"),
                                    QStringLiteral("Não Atualizado"), pagina);
    QPalette vermelho = legenda->palette();
    vermelho.setColor(QPalette::WindowText, Qt::red);
    legenda->setPalette(vermelho);
    representante::barra(coluna,
                         {btnSelecionarTodos, btnDesmarcarTodos, btnInverterSelecao, legenda});
    // Positions matter here: LegendaDocumento retitles the column at index 2, CGC, and the last
    // column is the one hidden below. A column added before CGC or after ATUALIZADO breaks one or
    // the other.
    std::vector<plat::GridColumn> colunas = {
        {QStringLiteral("SELECAO"), QString(), 30},
        {QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("Código"), 70},
        {QStringLiteral("CGC"), QStringLiteral("CNPJ"), 130},
        {QStringLiteral("DESCRICAO_CIDADE"), QStringLiteral("Cidade"), 130},
        {QStringLiteral("NOME_FANTAZIA"), QStringLiteral("Fantasia"), 150},
        {QStringLiteral("FONE"), QStringLiteral("Telefone"), 100},
        {QStringLiteral("E_MAIL"), QStringLiteral("E-Mail"), 150},
        {QStringLiteral("ENDERECO"), QStringLiteral("Endereço"), 200},
        {QStringLiteral("BAIRRO"), QStringLiteral("Bairro"), 100},
        {QStringLiteral("CEP"), QStringLiteral("CEP"), 80},
        {QStringLiteral("ATUALIZADO"), QString(), 10}};
    colunas.back().visible = false;
    grdClientes =
        representante::grade("grdClientes", &DS_Cliente_Representante, std::move(colunas), pagina);
    // Asks for the value by row number, because the row being painted is usually not the dataset's
    // current one. An ATUALIZADO of 1 paints the text red, the colour of the legend above the
    // grid.
    grdClientes->onCellStyle = [this](int linha, const plat::GridColumn&, plat::CellStyle& estilo) {
        const int c = Q_Cliente_Representante.fieldByName(QStringLiteral("ATUALIZADO")).index();
        if (Q_Cliente_Representante.valueAt(linha, c).toString() == QLatin1String("1"))
            estilo.foreground = Qt::red;
    };
    coluna->addWidget(grdClientes, 1);
    rbAtivo->onClick = [this](QWidget&) { MostraClientes(true); };
    rbExcluido->onClick = [this](QWidget&) { MostraClientes(false); };
    btnSelecionarTodos->onClick = [this](QWidget&) { MarcaClientes(1); };
    btnDesmarcarTodos->onClick = [this](QWidget&) { MarcaClientes(0); };
    btnInverterSelecao->onClick = [this](QWidget&) { MarcaClientes(2); };
    btnAdicionaCliente->onClick = [this](QWidget&) { btnAdicionaClienteClick(); };
    btnExcluiCliente->onClick = [this](QWidget&) { btnExcluiClienteClick(); };
    btnAtivaCliente->onClick = [this](QWidget&) { btnAtivaClienteClick(); };
}

void TRepresentanteClientes::MostraClientes(bool ativos) {
    // Stored before the read, since AplicaBotoes uses it at the end and btnAdicionaClienteClick
    // repeats the same list with it.
    ativos_ = ativos;
    Q_Cliente_Representante.close();
    // %1 becomes empty or "NOT ", giving IS NULL for active links and IS NOT NULL for excluded
    // ones. ORDER BY 16 counts the selected columns and means DESCRICAO_CIDADE, so a column added
    // before it changes the sort order.
    Q_Cliente_Representante.sql().setText(
        QStringLiteral(
            "SELECT CR.ID_CLIENTE_REPRESENTANTE, CR.CODIGO_CLIENTE, CR.CODIGO_REPRESENTANTE,\n"
            "       CR.DATA_EXCLUSAO, CR.USUARIO_EXCLUSAO, CR.ATUALIZADO, C.CGC, C.RAZAO_SOCIAL,\n"
            "       C.NOME_FANTAZIA, C.FONE, C.E_MAIL, C.ENDERECO, C.BAIRRO, C.CEP, C.NUMERO,\n"
            "       COALESCE(CI.DESCRICAO, C.CIDADE) AS DESCRICAO_CIDADE, 0 AS SELECAO\n"
            "  FROM TALDA_FIN.CLIENTE_REPRESENTANTE CR\n"
            "  JOIN TALDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE\n"
            "  LEFT JOIN TALDA_FIN.CIDADE CI ON CI.ID_CIDADE = C.CODIGO_CIDADE\n"
            " WHERE COALESCE(CR.CODIGO_REPRESENTANTE, 0) = CAST(:CODIGO AS numeric)\n"
            "   AND CR.DATA_EXCLUSAO IS %1NULL\n"
            " ORDER BY 16, C.RAZAO_SOCIAL")
            .arg(ativos ? QString() : QStringLiteral("NOT ")));
    Q_Cliente_Representante.paramByName(QStringLiteral("CODIGO"))
        .setValue(plat::Value(tela_.codigoRepresentante()));
    Q_Cliente_Representante.open();
    AplicaBotoes();
}

void TRepresentanteClientes::AplicaBotoes() {
    const bool escreve = tela_.escreve();
    rbAtivo->setEnabled(escreve);
    rbExcluido->setEnabled(escreve);
    btnAdicionaCliente->setEnabled(escreve && ativos_);
    btnExcluiCliente->setEnabled(escreve && ativos_);
    // Reactivating makes sense on the excluded list alone and needs at least one row there, so
    // this has to be worked out again whenever rows are read or removed.
    btnAtivaCliente->setEnabled(escreve && !ativos_ && !Q_Cliente_Representante.isEmpty());
}

void TRepresentanteClientes::MarcaClientes(int modo) {
    plat::DataSet& q = Q_Cliente_Representante;
    if (q.isEmpty())
        return;
    q.first();
    while (!q.eof()) {
        plat::Field& f = Campo(q, "SELECAO");
        const int atual = f.isNull() ? 0 : int(f.asInteger());
        q.edit();
        // Mode 2 turns 0 into 1 and 1 into 0 through 1 - atual; a null mark was read as 0 and
        // becomes marked. The other modes store their own number.
        f.setValue(modo == 2 ? 1 - atual : modo);
        q.post();
        q.next();
    }
    q.first();
}

namespace {

// The selected rows' client codes, read before the list changes under them.
std::vector<plat::Value> selecionados(plat::DataSet& q) {
    // Collects codes rather than row positions, because removing rows shifts positions and the
    // walk itself moves the current row.
    std::vector<plat::Value> codigos;
    if (q.isEmpty())
        return codigos;
    q.first();
    while (!q.eof()) {
        if (Campo(q, "SELECAO").asInteger() == 1)
            codigos.push_back(Campo(q, "CODIGO_CLIENTE").value());
        q.next();
    }
    return codigos;
}

}  // namespace

void TRepresentanteClientes::btnAdicionaClienteClick() {
    if (!btnAdicionaCliente->isEnabled() ||
        !EntidadeAberta().Verifica_Permissao_Manutencao_Agente())
        return;
    // Comes before the dialog because its OK commits the open transaction, along with whatever the
    // screen has written in it.
    tela_.gravaAntes();
    {
        frame::LiberaJanela libera(plat::Form::create<TF_Entidade2_Representante_Adiciona_Cliente>(
            &tela_, tela_.codigoRepresentante()));
        libera.form->showModal();
    }
    // Read again whatever the dialog's result was, and with the same kind of list as before.
    MostraClientes(ativos_);
}

void TRepresentanteClientes::btnExcluiClienteClick() {
    // The right is asked for before the confirmation, so a user without it never gets the
    // question.
    if (!btnExcluiCliente->isEnabled() || !EntidadeAberta().Verifica_Permissao_Manutencao_Agente())
        return;
    if (plat::messageDlg(
            QStringLiteral("Todos os clientes selecionados serão excluídos. Confirma?"),
            plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes)
        return;
    plat::DataSet& q = Q_Cliente_Representante;
    for (const plat::Value& cliente : selecionados(q)) {
        // The client code is enough to find the link, as the list holds one agent and the dialog's
        // insert treats client and agent as a unique pair. A code no longer in the list is
        // skipped.
        if (!q.locate(QStringLiteral("CODIGO_CLIENTE"), {cliente}))
            continue;
        q.edit();
        // The time comes from the server, so links excluded from different workstations carry
        // comparable stamps.
        Campo(q, "DATA_EXCLUSAO").setValue(plat::Value(frame::ServerNow()));
        Campo(q, "USUARIO_EXCLUSAO").setValue(frame::CurrentDbUser());
        q.post();
        // Applied inside the loop, so when one row fails, those before it have already been
        // through GravaPendentes.
        frame::GravaPendentes(q);
    }
    rbAtivo->setChecked(true);
    // The stamped rows no longer meet DATA_EXCLUSAO IS NULL, so the new read drops them from the
    // list.
    MostraClientes(true);
}

void TRepresentanteClientes::btnAtivaClienteClick() {
    if (!btnAtivaCliente->isEnabled() || !EntidadeAberta().Verifica_Permissao_Manutencao_Agente())
        return;
    if (plat::messageDlg(
            QStringLiteral("Todos os clientes selecionados serão ativados novamente. Confirma?"),
            plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes)
        return;
    plat::DataSet& q = Q_Cliente_Representante;
    for (const plat::Value& cliente : selecionados(q)) {
        if (!q.locate(QStringLiteral("CODIGO_CLIENTE"), {cliente}))
            continue;
        // Runs the delete statement, which here is an UPDATE. The row has a DATA_EXCLUSAO, so both
        // CASE expressions have no matching branch and yield NULL, which makes the link active
        // again; the row also leaves this list.
        q.remove();
        frame::GravaPendentes(q);
    }
    // The rows were removed from the dataset, so no new read is needed. Once the last one is gone,
    // btnAtivaCliente is disabled.
    AplicaBotoes();
}

void TRepresentanteClientes::LegendaDocumento() {
    plat::Query& config = EntidadeAberta().Q_ConfigTalda;
    const bool brasil = representante::numero(config, "CODIGO_PAIS_EMPRESA") == 55;
    // Picks the configured name for a company abroad and the Brazilian one otherwise. With country
    // 55 the result is CNPJ or CPF even if a name is configured; with another country a configured
    // name is used, and an empty one or a configuration without rows falls back to the Brazilian
    // name.
    const auto nome = [&](const char* coluna, const char* padrao) {
        const QString n =
            config.active() && !config.isEmpty() ? representante::texto(config, coluna) : QString();
        return brasil || n.isEmpty() ? QString::fromLatin1(padrao) : n;
    };
    QString legenda;
    switch (EntidadeAberta().dbrgFormaJuridica->itemIndex()) {
        case 0:
            legenda = nome("NOMENCLATURA_REGISTRO_EXTERIOR", "CNPJ");
            break;
        case 1:
            legenda = nome("EXTERIOR_NOMENCLATURA_FISICA", "CPF");
            break;
        // Covers any other index, including no legal form chosen, and ignores the country.
        default:
            legenda = QStringLiteral("NºDocumento");
            break;
    }
    // The columns are taken as a vector, changed and handed back whole; index 2 is the CGC column
    // from the constructor's list.
    std::vector<plat::GridColumn> colunas = grdClientes->columns();
    colunas[2].title = legenda;
    grdClientes->setColumns(std::move(colunas));
}

}  // namespace roles
