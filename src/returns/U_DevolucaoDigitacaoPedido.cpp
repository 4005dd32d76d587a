/*
 * Lets the user type an order during a goods return, or view a recorded one. The record lives in
 * the assistant's Q_Pedido: the window binds its fields to that dataset, and exit handlers such as
 * the customer's check the typed code and fill the columns that depend on it. Showing the window
 * runs preparaTela, which opens or locks fields by company parameters, user rights and dataset
 * state. Saving posts the order and closes; the close then looks at the items and deletes the
 * order, keeps it, or adds a shipping list. The assistant must outlive the window, and the console
 * must exist when it is shown.
 */
#include "returns/U_DevolucaoDigitacaoPedido.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "db/Field.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "returns/PassosDevolucao.h"
#include "returns/U_AprovacaoTituloPagarDetalhe.h"
#include "returns/U_DevolucaoMercadoria.h"
#include "returns/U_DevolucaoMercadoriaAssistente.h"

namespace returns {

// The constructor points this at the newest window. FormDestroy and the destructor reset it, so it
// doesn't keep the address of a destroyed window.
TF_DevolucaoDigitacaoPedido* F_DevolucaoDigitacaoPedido = nullptr;

namespace {

// Short form for reading one order column by name. The name passes through fromLatin1, so it must
// be plain ASCII, as the column names here are.
plat::Value campoPedido(plat::DataSet& d, const char* nome) {
    return d.fieldByName(QString::fromLatin1(nome)).value();
}

}  // namespace

// The assistant must not be null: criaCabecalho takes the address of its DS_Pedido to bind the
// fields. The controls are built before FirstTabField is set, because dbEmpresa is created in
// criaCabecalho.
TF_DevolucaoDigitacaoPedido::TF_DevolucaoDigitacaoPedido(
    TF_DevolucaoMercadoriaAssistente* assistente, QWidget* owner)
    : TF_DetailGrid2(owner), assistente_(assistente) {
    setObjectName(QStringLiteral("F_DevolucaoDigitacaoPedido"));
    setCaption(QStringLiteral("Digitação Pedido"));
    criaCabecalho();
    criaItens();
    criaPesquisas();
    // Starts as an ordinary entry window that has saved nothing. A caller who wants the read-only
    // view has to set Historico_Pedido before the window is shown, since preparaTela reads it
    // then.
    Historico_Pedido = false;
    efetivado = false;
    FirstTabField = dbEmpresa;
    F_DevolucaoDigitacaoPedido = this;
    resize(900, 640);
}

TF_DevolucaoDigitacaoPedido::~TF_DevolucaoDigitacaoPedido() {
    // The test matters when a second window was created meanwhile: the pointer then belongs to
    // that one and must stay.
    if (F_DevolucaoDigitacaoPedido == this)
        F_DevolucaoDigitacaoPedido = nullptr;
}

void TF_DevolucaoDigitacaoPedido::FormDestroy() {
    if (F_DevolucaoDigitacaoPedido == this)
        F_DevolucaoDigitacaoPedido = nullptr;
    TF_DetailGrid2::FormDestroy();
}

// The order dataset belongs to the assistant. A const method can hand out a changeable reference
// because only the pointer to the assistant is const here, not what it points to.
plat::DataSet& TF_DevolucaoDigitacaoPedido::pedido() const {
    return assistente_->Q_Pedido;
}

// Gathers the window's present rules into one value for code that works on the order without
// knowing the controls. It is a snapshot: a later change to the price table button or to the
// permission query doesn't reach a copy already handed out.
EntradaPedido TF_DevolucaoDigitacaoPedido::entrada() const {
    EntradaPedido e;
    e.filtroDigitacao = vFiltro_digitacao_pedido;
    e.especiePagamentoCliente = especie_pagamento_cliente;
    e.tabelaHabilitada = B_Tabela->isEnabled();
    // The tests run in this order so that the field is read only from an open query with a row.
    // Here a nonzero VISUALIZAR_PEDIDOS is enough, while preparaTela asks for exactly 1 before it
    // opens the payment condition.
    e.todasRegioes =
        Q_VerificaPermissao.active() && !Q_VerificaPermissao.isEmpty() &&
        Q_VerificaPermissao.fieldByName(QStringLiteral("VISUALIZAR_PEDIDOS")).value().toDouble() !=
            0;
    // The callback captures this window, so it must not be called after the window is gone. It
    // checks visibility first because the team row is hidden unless the entry filter is "E".
    e.focaEquipe = [this] {
        if (dbEquipeVenda->isVisible() && dbEquipeVenda->isEnabled())
            dbEquipeVenda->setFocus();
    };
    return e;
}

void TF_DevolucaoDigitacaoPedido::criaCabecalho() {
    plat::DataSource* ds = &assistente_->DS_Pedido;
    auto* cabecalho = new QWidget(body());
    auto* grade = new QVBoxLayout(cabecalho);
    grade->setContentsMargins(0, 0, 0, 0);
    // Builds one header row: caption, code edit, "..." button and the description beside it, the
    // last two columns both read from the order. The created controls go back through the
    // reference parameters, and the row widget is returned so that the region, team and section
    // rows can be hidden as a whole.
    auto linha = [&](const char* legenda, const char* nome, const char* coluna,
                     const char* colunaNome, plat::DBEdit*& edit, plat::DBText*& texto,
                     plat::SpeedButton*& botao) {
        auto* w = new QWidget(cabecalho);
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new plat::Label(QStringLiteral("Label_") + QString::fromLatin1(nome),
                                     QString::fromUtf8(legenda), w));
        edit = new plat::DBEdit(QString::fromLatin1(nome), w);
        edit->setDataField(ds, QString::fromLatin1(coluna));
        botao = new plat::SpeedButton(QStringLiteral("B_") + QString::fromLatin1(nome),
                                      QStringLiteral("..."), w);
        texto = new plat::DBText(QStringLiteral("lb_") + QString::fromLatin1(nome), w);
        texto->setDataField(ds, QString::fromLatin1(colunaNome));
        l->addWidget(edit);
        l->addWidget(botao);
        l->addWidget(texto, 1);
        grade->addWidget(w);
        // The key handler outlives this call, so it captures a copy of the button pointer and not
        // the reference parameter. F3 does nothing while the button is disabled, which keeps a
        // locked field locked from the keyboard too.
        plat::SpeedButton* b = botao;
        edit->onKeyDown = [b](QWidget&, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && b->isEnabled())
                b->click();
        };
        return w;
    };
    linha("Empresa", "dbEmpresa", "CODIGO_EMPRESA", "RAZAO_SOCIAL", dbEmpresa, lbEmpresa,
          B_Empresa);
    dbPedido = new plat::DBText(QStringLiteral("dbPedido"), cabecalho);
    dbPedido->setDataField(ds, QStringLiteral("NUMERO_PEDIDO"));
    dbPedido->setStyleSheet(QStringLiteral("color: red; font-size: 16pt"));
    grade->addWidget(dbPedido);
    // One of the region and team rows is shown at a time; preparaTela chooses by the entry filter
    // and needs both row widgets for it.
    LinhaRegiao = linha("Região de Venda", "dbRegiao", "SEQUENCIAL_REGIAO_VENDA", "REGIAO_VENDA",
                        dbRegiao, lbRegiao, B_Regiao);
    auto* datas = new QHBoxLayout;
    dbData = new plat::DBText(QStringLiteral("dbData"), cabecalho);
    dbData->setDataField(ds, QStringLiteral("DATA_EMISSAO"));
    CK_DataEntrega = new plat::CheckBox(QStringLiteral("CK_DataEntrega"),
                                        QStringLiteral("Data Entrega"), cabecalho);
    dbDataEntrega = new plat::DBDateEdit(QStringLiteral("dbDataEntrega"), cabecalho);
    dbDataEntrega->setDataField(ds, QStringLiteral("DATA_ENTREGA"));
    datas->addWidget(
        new plat::Label(QStringLiteral("Label_Data"), QStringLiteral("Data"), cabecalho));
    datas->addWidget(dbData);
    datas->addWidget(CK_DataEntrega);
    datas->addWidget(dbDataEntrega);
    grade->addLayout(datas);
    LinhaEquipe = linha("Equipe de Venda", "dbEquipeVenda", "CODIGO_EQUIPE_VENDA",
                        "DESCRICAO_EQUIPE_VENDA", dbEquipeVenda, lbEquipeVenda, B_EquipeVenda);
    linha("Agente", "dbRepresentante", "CODIGO_ENTIDADE_REPRESENTANTE",
          "NOME_FANTASIA_REPRESENTANTE", dbRepresentante, lbRepresentante, B_Representante);
    linha("Cliente", "dbCliente", "CODIGO_ENTIDADE_CLIENTE", "NOME_FANTASIA_CLIENTE", dbCliente,
          lbCliente, B_Cliente);
    LinhaSecao = linha("Seção", "dbSecao", "ID_SECAO_COMERCIAL", "DESCRICAO_SECAO_COMERCIAL",
                       dbSecao, lbSecao, B_Secao);
    linha("Categoria", "dbCategoria", "SEQUENCIAL_CATEGORIA_PEDIDO", "DESCRICAO_CATEGORIA",
          dbCategoria, lbCategoria, B_Categoria);
    linha("Tabela Preço", "dbTabela", "NUMERO_TABELA", "DESCRICAO_TABELA_PRECO", dbTabela, lbTabela,
          B_Tabela);
    linha("Condição Pagamento", "dbCondicao", "CODIGO_CONDICAO_PAGAMENTO",
          "DESCRICAO_CONDICAO_PAGAMENTO", dbCondicao, lbCondicao, B_Condicao);
    linha("Espécie Pagamento", "dbEspecie", "ID_ESPECIE_COBRANCA", "DESCRICAO_ESPECIE_COBRANCA",
          dbEspecie, lbEspecie, B_Especie);
    dbPedido->setFocusPolicy(Qt::NoFocus);

    GB_Situacao = new plat::GroupBox(QStringLiteral("GB_Situacao"),
                                     QStringLiteral("Situação do Cliente"), cabecalho);
    auto* credito = new QGridLayout(GB_Situacao);
    // Pairs each column of Q_Credito with its caption. The names must match the aliases in the
    // SELECT below; the first has no caption because the description speaks for itself.
    const std::pair<const char*, const char*> valores[] = {{"DESCRICAO", ""},
                                                           {"LIMITE_PEDIDO", "Limite p/ Pedido"},
                                                           {"LIMITE_CREDITO", "Limite Crédito"},
                                                           {"LIMITE_DEBITO", "Débito"},
                                                           {"SALDO", "Saldo"}};
    int c = 0;
    for (const auto& [campo, legenda] : valores) {
        credito->addWidget(new plat::Label(QStringLiteral("Label_") + QString::fromLatin1(campo),
                                           QString::fromUtf8(legenda), GB_Situacao),
                           0, c);
        auto* t = new plat::DBText(QStringLiteral("db") + QString::fromLatin1(campo), GB_Situacao);
        t->setDataField(&DS_Credito, QString::fromLatin1(campo));
        // The counter moves on here, after caption and value have both used it, so the two stay in
        // the same grid column: caption in row 0, value in row 1.
        credito->addWidget(t, 1, c++);
    }
    grade->addWidget(GB_Situacao);
    bodyLayout()->addWidget(cabecalho);

    // The debt is the sum of the open values in titulo_receber and cheque_pre, and COALESCE turns
    // a customer with neither into 0. The lateral subquery computes it once so that both
    // limite_debito and saldo can use it. The balance is credit limit less debt less pending
    // orders: 1000 with a debt of 300 and 200 pending gives 500. The LEFT JOIN keeps a customer
    // without a situation.
    Q_Credito.sql().setText(QStringLiteral(
        "SELECT /*PRG #5122*/ s.descricao, COALESCE(c.limite_pedido, 0) limite_pedido,"
        " COALESCE(c.limite_credito, 0) limite_credito, d.debito limite_debito,"
        " COALESCE(c.limite_credito, 0) - d.debito"
        "   - COALESCE(pkg_cliente.pedidos_pendentes(c.codigo_cliente, :CODIGO_EMPRESA,"
        "                                            :SEQUENCIAL_PEDIDO), 0) saldo"
        " FROM talda_fin.cliente c"
        " LEFT JOIN talda_fin.situacao_cliente s"
        "   ON s.sequencial_situacao_cliente = c.sequencial_situacao_cliente"
        " CROSS JOIN LATERAL (SELECT"
        "   COALESCE((SELECT SUM(pkg_titulo_receber.valor_aberto(t.sequencial_titulo_receber))"
        "               FROM talda_fin.titulo_receber t"
        "              WHERE t.codigo_cliente = c.codigo_cliente), 0)"
        " + COALESCE((SELECT SUM(pkg_cheque_pre.valor_aberto(h.sequencial_cheque_pre,"
        "                                                    CAST(CURRENT_DATE AS timestamp)))"
        "               FROM talda_fin.cheque_pre h"
        "              WHERE h.codigo_cliente = c.codigo_cliente), 0) debito) d"
        " WHERE c.codigo_cliente = :CODIGO_CLIENTE"));

    PageControl1 = new plat::PageControl(QStringLiteral("PageControl1"), body());
    TS_Produtos = PageControl1->addPage(QStringLiteral("TS_Produtos"), QStringLiteral("&Produtos"));
    TS_Observacoes =
        PageControl1->addPage(QStringLiteral("TS_Observacoes"), QStringLiteral("&Observações"));
    TS_Descontos =
        PageControl1->addPage(QStringLiteral("TS_Descontos"), QStringLiteral("Descontos"));
    auto* obs = new QVBoxLayout(TS_Observacoes);
    MemoNota = new plat::DBMemo(QStringLiteral("MemoNota"), TS_Observacoes);
    MemoNota->setDataField(ds, QStringLiteral("OBSERVACAO_NOTA"));
    MemoExpedicao = new plat::DBMemo(QStringLiteral("MemoExpedicao"), TS_Observacoes);
    MemoExpedicao->setDataField(ds, QStringLiteral("OBSERVACAO"));
    // Unlike the two memos above, this one is bound to no column. Its text stays in the control
    // until gravaRomaneio reads it, so it is written only when a shipping list is.
    MemoRomaneio = new plat::Memo(QStringLiteral("MemoRomaneio"), TS_Observacoes);
    obs->addWidget(new plat::Label(QStringLiteral("Label_ObsNota"),
                                   QStringLiteral(" Obs. Faturamento "), TS_Observacoes));
    obs->addWidget(MemoNota);
    obs->addWidget(new plat::Label(QStringLiteral("Label_ObsExpedicao"),
                                   QStringLiteral(" Obs. Expedição "), TS_Observacoes));
    obs->addWidget(MemoExpedicao);
    obs->addWidget(new plat::Label(QStringLiteral("Label_ObsRomaneio"),
                                   QStringLiteral(" Obs. Romaneio "), TS_Observacoes));
    obs->addWidget(MemoRomaneio);
    auto* desc = new QGridLayout(TS_Descontos);
    // Adds one caption and edit to the discount page. The edits are kept in members because
    // descontos shows or hides each one by the rights of the representative and the customer.
    auto desconto = [&](int linha, const char* legenda, const char* nome, const char* coluna) {
        desc->addWidget(new plat::Label(QStringLiteral("Label_") + QString::fromLatin1(nome),
                                        QString::fromUtf8(legenda), TS_Descontos),
                        linha, 0);
        auto* e = new plat::DBEdit(QString::fromLatin1(nome), TS_Descontos);
        e->setDataField(ds, QString::fromLatin1(coluna));
        desc->addWidget(e, linha, 1);
        return e;
    };
    dbDescontoPromocional =
        desconto(0, "Desconto Promocional", "dbDescontoPromocional", "DESCONTO_PROMOCIONAL");
    dbDescontoEspecial =
        desconto(1, "Desconto Especial", "dbDescontoEspecial", "DESCONTO_ESPECIAL");
    dbDescontoFinanceiro =
        desconto(2, "Desconto Financeiro", "dbDescontoFinanceiro", "DESCONTO_DUPLICATA");
    bodyLayout()->addWidget(PageControl1, 1);

    B_Devolucao =
        new plat::SpeedButton(QStringLiteral("B_Devolucao"), QStringLiteral("&Devolução"), body());
    bodyLayout()->addWidget(B_Devolucao);
    B_Devolucao->onClick = [this](QWidget&) { B_DevolucaoClick(); };

    // These handlers run on leaving a field. They are attached after all rows exist, since several
    // of them move the focus to, or lock, controls of other rows.
    dbEmpresa->onExit = [this](QWidget&) { Edt_EmpresaExit(); };
    dbRegiao->onExit = [this](QWidget&) { Edt_RegiaoExit(); };
    dbEquipeVenda->onExit = [this](QWidget&) { Edt_EquipeExit(); };
    dbTabela->onExit = [this](QWidget&) { Edt_TabelaExit(); };
    dbCondicao->onExit = [this](QWidget&) { Edt_CondicaoExit(); };
    dbEspecie->onExit = [this](QWidget&) { Edt_EspecieExit(); };
    dbRepresentante->onExit = [this](QWidget&) { Edt_RepresentanteExit(); };
    dbCliente->onExit = [this](QWidget&) { Edt_ClienteExit(); };
    dbSecao->onExit = [this](QWidget&) { Edt_SecaoExit(); };
    dbCategoria->onExit = [this](QWidget&) { Edt_CategoriaExit(); };
    // This replaces the key handler that linha attached, so F3 has to be handled again here.
    // Escape steps back to the representative.
    dbCliente->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3)
            B_Cliente->click();
        else if (key == Qt::Key_Escape)
            dbRepresentante->setFocus();
    };
    // Also replaces the handler from linha. Enter in this last header row goes straight on to
    // adding items.
    dbEspecie->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3)
            B_Especie->click();
        else if (key == Qt::Key_Return || key == Qt::Key_Enter)
            B_AdicionaItensClick();
    };
    // Ticking opens the delivery date and moves into it. Unticking clears the stored date and
    // closes the field, so an order without the tick carries no date.
    CK_DataEntrega->onClick = [this](QWidget&) {
        if (CK_DataEntrega->isChecked()) {
            dbDataEntrega->setEnabled(true);
            dbDataEntrega->setFocus();
            return;
        }
        // The order is put into edit mode only when there is a date to remove; otherwise unticking
        // would mark an unchanged order as being edited.
        if (pedido().active() && !pedido().fieldByName(QStringLiteral("DATA_ENTREGA")).isNull()) {
            edita();
            pedido().fieldByName(QStringLiteral("DATA_ENTREGA")).clear();
        }
        dbDataEntrega->setEnabled(false);
        if (pedido().state() == plat::DataSet::State::Insert)
            dbRepresentante->setFocus();
        else
            dbCategoria->setFocus();
    };

    // Only the text is set here. preparaTela fills in the user and opens the query, and the
    // readers test that it is active before they use it.
    Q_VerificaPermissao.sql().setText(
        QStringLiteral("SELECT /*PRG #5122*/ VISUALIZAR_PEDIDOS, ALTERAR_PEDIDOS"
                       " FROM TALDA_RH.FUNCIONARIO WHERE USERNAME = :USUARIO"));
}

// Called before the order's columns are written. An order that is already being edited or inserted
// is left in that state, which matters because many rules here depend on whether it is still an
// insert.
void TF_DevolucaoDigitacaoPedido::edita() {
    if (!pedido().editing())
        pedido().edit();
}

// Keeps the edit and its search button in step. Locking one alone would leave the other as a way
// to change the code.
void TF_DevolucaoDigitacaoPedido::habilitaEdit(plat::DBEdit* edit, plat::SpeedButton* botao,
                                               bool habilitado) {
    frame::SetEditsWritable(edit, habilitado);
    botao->setEnabled(habilitado);
}

void TF_DevolucaoDigitacaoPedido::FormShow() {
    TF_DetailGrid2::FormShow();
    preparaTela();
}

// Sets the window up for the order's present state; it runs on show and again after B_NovoClick.
// The order of steps counts: the client, credit and items are read before the locks that depend on
// them, and the read-only view comes last so that no earlier rule can open a field again. The
// console pointer is used without a test, so the console must exist.
void TF_DevolucaoDigitacaoPedido::preparaTela() {
    TF_DevolucaoMercadoria& console = *F_DevolucaoMercadoria;
    const int empresa = console.empresa();
    // Reads one column of the company's row in PARAMETROS. The first two reads use the console's
    // company, the third the company stored in the order.
    auto parametro = [](const char* coluna, const plat::Value& chave) {
        return frame::LookupValue(QStringLiteral("TALDA_VEN.PARAMETROS"),
                                  QString::fromLatin1(coluna), QStringLiteral("CODIGO_EMPRESA"),
                                  QString(), chave);
    };
    // Kept for Edt_CategoriaExit, where 0 checks the category against the representative, 1
    // against the customer, and other values against both.
    vFiltroCategoriaVenda = int(parametro("FILTRO_CATEGORIA_PEDIDO", empresa).toDouble());
    vFiltro_digitacao_pedido = parametro("FILTRO_DIGITACAO_PEDIDO", empresa).toString();
    LinhaEquipe->setVisible(vFiltro_digitacao_pedido == QLatin1String("E"));
    // isVisibleTo is asked instead of isVisible because the window may not be on screen yet;
    // isVisible would then answer false even for a row that was just turned on.
    LinhaRegiao->setVisible(!LinhaEquipe->isVisibleTo(body()));
    tabela_preco_descentralizada =
        int(parametro("TABELA_PRECO_DESCENTRALIZADA", campoPedido(pedido(), "CODIGO_EMPRESA"))
                .toDouble());
    LimiteItensPedido = int(frame::ConfigValue(QStringLiteral("LIMITE_ITENS_PEDIDO")).toDouble());
    MainTable = &pedido();
    // An order opened for editing already has a customer and a representative, so its discounts
    // can be worked out now. In other states the page stays hidden until Edt_ClienteExit calls
    // descontos for the chosen customer.
    if (pedido().state() == plat::DataSet::State::Edit) {
        CK_DataEntrega->setChecked(!pedido().fieldByName(QStringLiteral("DATA_ENTREGA")).isNull());
        descontos();
    } else {
        TS_Descontos->setTabVisible(false);
    }
    dbDataEntrega->setEnabled(CK_DataEntrega->isChecked());
    // Hidden first because abreCliente shows the row again only while the order is being edited;
    // for an order that is just browsed it returns early and the row has to be off already.
    LinhaSecao->setVisible(false);
    abreCliente(campoPedido(pedido(), "CODIGO_ENTIDADE_CLIENTE"));
    abreCredito();
    abreItens();
    Q_VerificaPermissao.close();
    Q_VerificaPermissao.paramByName(QStringLiteral("USUARIO")).setAsString(frame::CurrentDbUser());
    Q_VerificaPermissao.open();
    // The price table may change only while the order has no items. This needs the items opened
    // above, and it replaces the lock that abreCliente set for a new order.
    habilitaEdit(dbTabela, B_Tabela, Q_Itens.isEmpty());
    // A table held in TABELA_CLIENTE locks the field even when there are no items yet.
    if (!campoPedido(pedido(), "TABELA_CLIENTE").isNull())
        habilitaEdit(dbTabela, B_Tabela, false);
    // The payment condition is open on a new order. On a saved one it takes a user whose
    // VISUALIZAR_PEDIDOS is exactly 1; a user without a row in the query gets no access.
    habilitaEdit(dbCondicao, B_Condicao,
                 pedido().state() == plat::DataSet::State::Insert ||
                     (Q_VerificaPermissao.active() && !Q_VerificaPermissao.isEmpty() &&
                      Q_VerificaPermissao.fieldByName(QStringLiteral("VISUALIZAR_PEDIDOS"))
                              .value()
                              .toDouble() == 1));
    PageControl1->setActivePage(TS_Produtos);
    B_Devolucao->setVisible(Historico_Pedido);
    B_Devolucao->setEnabled(Historico_Pedido);
    const bool faturamento =
        AbreSql(QStringLiteral("SELECT /*PRG# 271*/ habilita_criterio_faturamento"
                               " FROM talda_ven.parametros WHERE codigo_empresa = :codigo_empresa"),
                {{"codigo_empresa", campoPedido(pedido(), "CODIGO_EMPRESA")}})
            ->fieldByName(QStringLiteral("habilita_criterio_faturamento"))
            .value()
            .toDouble() == 1;
    // The three billing columns appear only when the company's flag is 1. They are found by field
    // name, so their position in the grid doesn't matter.
    for (auto& col : GridItens->columns())
        if (col.fieldName == QLatin1String("UNIDADE_MEDIDA_FATURAMENTO") ||
            col.fieldName == QLatin1String("QUANTIDADE_FATURAMENTO") ||
            col.fieldName == QLatin1String("VALOR_UNITARIO_FATURAMENTO"))
            col.visible = faturamento;
    GridItens->setColumns(GridItens->columns());
    representanteDoUsuario();
    if (Historico_Pedido) {
        // A viewer changes nothing: what the rules above enabled goes off again.
        frame::SetControlsEnabled(this, false);
        // The call above switched off the whole window, these two included. Without them the
        // viewer could neither leave by the button nor open the return's details.
        B_Sair->setEnabled(true);
        B_Devolucao->setEnabled(true);
    }
}

// Finds out whether the connected user is a representative, through the entity shared by the
// employee and representative rows. The result is kept in three members, which are reset first so
// that a second run leaves nothing from the one before. On a new order it also fills or clears the
// representative's columns.
void TF_DevolucaoDigitacaoPedido::representanteDoUsuario() {
    auto q = AbreSql(
        QStringLiteral("SELECT e.codigo_entidade, r.codigo_representante, r.tipo_agente, e.fantasia"
                       " FROM talda_fin.representante r, talda_ven.entidade e,"
                       " talda_rh.funcionario f WHERE r.id_entidade = e.id_entidade"
                       " AND e.id_entidade = f.id_entidade AND f.username = :USUARIO"),
        {{"USUARIO", frame::CurrentDbUser()}});
    representanteDigitando_ = !q->isEmpty();
    codigoRepresentanteConectado_ = 0;
    tipoRepresentante_.clear();
    const bool inserindo = pedido().state() == plat::DataSet::State::Insert;
    if (representanteDigitando_) {
        codigoRepresentanteConectado_ = q->field(0).value().toDouble();
        tipoRepresentante_ = q->field(2).asString();
        // Outside filter "E" a representative is recognised but nothing more happens: the order's
        // representative and the field's lock stay as they were.
        if (vFiltro_digitacao_pedido != QLatin1String("E"))
            return;
        // Only a new order takes the user as its representative. On a saved order the stored one
        // stays, even when somebody else opens it.
        if (inserindo) {
            pedido()
                .fieldByName(QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"))
                .setValue(q->field(0).value());
            pedido()
                .fieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))
                .setValue(q->field(1).value());
            pedido()
                .fieldByName(QStringLiteral("NOME_FANTASIA_REPRESENTANTE"))
                .setValue(q->field(3).value());
        }
        // A representative of type "S" or "G" may pick another one; the other types are held to
        // the code filled in above.
        const bool livre =
            tipoRepresentante_ == QLatin1String("S") || tipoRepresentante_ == QLatin1String("G");
        habilitaEdit(dbRepresentante, B_Representante, livre);
        return;
    }
    // The user is no representative, so a new order starts with the three columns empty and the
    // field open. Leaving an old code in would let the customer check run against the wrong
    // representative.
    if (inserindo) {
        pedido().fieldByName(QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE")).clear();
        pedido().fieldByName(QStringLiteral("NOME_FANTASIA_REPRESENTANTE")).clear();
        pedido().fieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).clear();
    }
    habilitaEdit(dbRepresentante, B_Representante, true);
}

// Counts the customer's commercial sections and arranges the section row and the price table by
// it. With 2 sections on a new order the row shows and the table is locked, because Edt_SecaoExit
// takes the table from the section; with 0 the row is hidden and the table is open.
void TF_DevolucaoDigitacaoPedido::abreCliente(const plat::Value& entidade) {
    auto q = AbreSql(
        QStringLiteral("SELECT c.id_entidade, c.cgc_matriz,"
                       " (SELECT COUNT(*) FROM talda_ven.secao_comercial_cliente s"
                       "   WHERE s.codigo_cliente = c.codigo_cliente) tem_secao"
                       " FROM talda_fin.cliente c JOIN talda_ven.entidade e"
                       "   ON e.id_entidade = c.id_entidade WHERE e.codigo_entidade = :ENTIDADE"),
        {{"ENTIDADE", entidade}});
    // An unknown customer counts as one without sections. The count is stored before the early
    // return below, since Edt_ClienteExit reads it afterwards.
    temSecao_ = q->isEmpty() ? 0 : int(q->fieldByName(QStringLiteral("tem_secao")).asInteger());
    if (!pedido().editing())
        return;
    LinhaSecao->setVisible(temSecao_ > 0);
    if (pedido().state() == plat::DataSet::State::Insert)
        habilitaEdit(dbTabela, B_Tabela, temSecao_ <= 0);
}

// Reads the credit box again for the order's present customer. The parameters come from the order
// record, so CODIGO_CLIENTE has to be written there before this is called, as Edt_ClienteExit
// does.
void TF_DevolucaoDigitacaoPedido::abreCredito() {
    Q_Credito.close();
    Q_Credito.paramByName(QStringLiteral("CODIGO_CLIENTE"))
        .setValue(campoPedido(pedido(), "CODIGO_CLIENTE"));
    Q_Credito.paramByName(QStringLiteral("CODIGO_EMPRESA"))
        .setValue(campoPedido(pedido(), "CODIGO_EMPRESA"));
    Q_Credito.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
        .setValue(campoPedido(pedido(), "SEQUENCIAL_PEDIDO"));
    Q_Credito.open();
}

// Decides which discounts the order may carry. The promotional and the financial one depend on the
// representative alone, the special one on both representative and customer. The query gives a row
// only when both exist; without one, no discount is allowed and the page is hidden.
void TF_DevolucaoDigitacaoPedido::descontos() {
    auto q = AbreSql(
        QStringLiteral(" select /*PRG #5122*/ r.desconto_promocional, r.desconto_concedido,"
                       " r.desconto_especial, c.permitir_desconto_especial cliente_permite_especial"
                       " from talda_fin.representante r, talda_fin.cliente c"
                       " where r.codigo_representante = :codigo_representante"
                       " and c.codigo_cliente = :codigo_cliente "),
        {{"codigo_representante", campoPedido(pedido(), "CODIGO_REPRESENTANTE")},
         {"codigo_cliente", campoPedido(pedido(), "CODIGO_CLIENTE")}});
    // Columns are taken by position in the SELECT: 0 promotional, 1 granted, 2 special, 3 customer
    // accepts special. A change to the column list has to be followed here.
    auto um = [&](int i) { return !q->isEmpty() && q->field(i).value().toDouble() == 1; };
    const bool promocional = um(0), concedido = um(1), especial = um(2) && um(3);
    if (!promocional && !concedido && !especial) {
        TS_Descontos->setTabVisible(false);
        return;
    }
    TS_Descontos->setTabVisible(true);
    const std::pair<plat::DBEdit*, std::pair<bool, const char*>> regras[] = {
        {dbDescontoPromocional, {promocional, "DESCONTO_PROMOCIONAL"}},
        {dbDescontoFinanceiro, {concedido, "DESCONTO_DUPLICATA"}},
        {dbDescontoEspecial, {especial, "DESCONTO_ESPECIAL"}}};
    // With at least one discount allowed, the others are hidden and set to 0, so that the order
    // doesn't carry a value the user cannot see. For example, flags 1, 0, 1 and a customer flag of
    // 0 show the promotional edit alone and zero DESCONTO_DUPLICATA and DESCONTO_ESPECIAL. A
    // record that isn't being edited is left as it is.
    for (const auto& [edit, regra] : regras) {
        edit->setVisible(regra.first);
        if (!regra.first && pedido().editing())
            pedido().fieldByName(QString::fromLatin1(regra.second)).setAsInteger(0);
    }
}

// Checks a typed customer and then fills what follows from it: name, discounts, credit, price
// table, payment condition and payment kind. All the refusals come before the first write of the
// customer, so a refused code changes none of those columns. Defaults go only into columns that
// are still null, which keeps what the user has already chosen.
void TF_DevolucaoDigitacaoPedido::Edt_ClienteExit() {
    const plat::Value entidade = campoPedido(pedido(), "CODIGO_ENTIDADE_CLIENTE");
    // Without this, merely passing through the field of an unchanged order would repeat the checks
    // and questions.
    if (entidade.isNull() || !frame::IsDataSetModified(&pedido()))
        return;
    abreCliente(entidade);
    auto cli = AbreSql(QStringLiteral("SELECT c.codigo_cliente, e.fantasia FROM talda_fin.cliente c"
                                      " JOIN talda_ven.entidade e ON e.id_entidade = c.id_entidade"
                                      " WHERE e.codigo_entidade = :ENTIDADE"),
                       {{"ENTIDADE", entidade}});
    // An unknown code leaves this null. In SQL a null equals nothing, so the link check below
    // finds no row and stops there, before the name is read from the empty result.
    const plat::Value cliente = cli->isEmpty() ? plat::Value() : cli->field(0).value();
    // Asked only for a new order. The day is a half-open range, from midnight of the server's date
    // to before the next midnight, so an order issued at 23:59 still counts and the workstation's
    // clock plays no part.
    if (pedido().state() == plat::DataSet::State::Insert &&
        !AbreSql(QStringLiteral("SELECT 1 FROM talda_ven.pedido WHERE codigo_cliente = :CLIENTE"
                                " AND data_emissao >= CAST(:HOJE AS date)"
                                " AND data_emissao < CAST(:HOJE AS date) + 1"),
                 {{"CLIENTE", cliente}, {"HOJE", frame::ServerNow().date()}})
             ->isEmpty() &&
        plat::messageDlg(QStringLiteral("Já existe pedido para este Cliente nesta mesma data! "
                                        "Deseja continuar?"),
                         plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes)
        frame::aborta();
    // The latest entry alone decides: a customer blocked in the past and released since passes,
    // and so does one without any history.
    auto bloqueio = AbreSql(QStringLiteral("SELECT /*PRG #5122*/ tipo"
                                           " FROM talda_fin.historico_bloqueio_cliente"
                                           " WHERE codigo_cliente = :CLIENTE"
                                           " ORDER BY data DESC LIMIT 1"),
                            {{"CLIENTE", cliente}});
    if (!bloqueio->isEmpty() && bloqueio->field(0).asString() == QLatin1String("B")) {
        frame::erro(
            QStringLiteral("Não é possível realizar esta operação com um Cliente Bloqueado!"));
        frame::aborta();
    }
    // The customer must be linked to the order's representative, so that column has to be filled
    // before the customer is left. This test also catches the unknown customer.
    if (AbreSql(
            QStringLiteral("SELECT /*PRG #5122*/ 1 FROM talda_fin.cliente_representante"
                           " WHERE codigo_cliente = :CLIENTE AND codigo_representante = :REPRES"),
            {{"CLIENTE", cliente}, {"REPRES", campoPedido(pedido(), "CODIGO_REPRESENTANTE")}})
            ->isEmpty()) {
        frame::erro(QStringLiteral("Esse Cliente não é desse Representante!"));
        frame::aborta();
    }
    edita();
    pedido().fieldByName(QStringLiteral("CODIGO_CLIENTE")).setValue(cliente);
    pedido().fieldByName(QStringLiteral("NOME_FANTASIA_CLIENTE")).setValue(cli->field(1).value());
    // Both calls read CODIGO_CLIENTE from the order, so they come after it has been written.
    descontos();
    abreCredito();
    // The customer's own price table serves as the default when there are no sections to supply
    // one and the order has none yet. A null cancelado counts as not cancelled.
    if (temSecao_ == 0 && campoPedido(pedido(), "NUMERO_TABELA").isNull()) {
        auto t = AbreSql(QStringLiteral("SELECT /*PRG #5122*/ t.numero_tabela, t.descricao"
                                        " FROM talda_fin.cliente c, talda_ven.tabela_preco t"
                                        " WHERE c.codigo_cliente = :CLIENTE"
                                        " AND c.sequencial_tabela_preco = t.sequencial_tabela_preco"
                                        " AND COALESCE(t.cancelado, 0) <> 1"),
                         {{"CLIENTE", cliente}});
        if (!t->isEmpty()) {
            pedido().fieldByName(QStringLiteral("NUMERO_TABELA")).setValue(t->field(0).value());
            pedido()
                .fieldByName(QStringLiteral("DESCRICAO_TABELA_PRECO"))
                .setValue(t->field(1).value());
        }
        // A default table is binding and locks the field; a customer without a usable one leaves
        // it open for the user to choose.
        habilitaEdit(dbTabela, B_Tabela, t->isEmpty());
    }
    if (campoPedido(pedido(), "CODIGO_CONDICAO_PAGAMENTO").isNull()) {
        auto c =
            AbreSql(QStringLiteral(
                        "SELECT cp.codigo_condicao_pagamento, cp.descricao"
                        " FROM talda_fin.cliente c"
                        " JOIN talda_fin.condicao_situacao cs"
                        "   ON cs.sequencial_situacao_cliente = c.sequencial_situacao_cliente"
                        " JOIN talda_ven.condicao_pagamento cp"
                        "   ON cp.sequencial_condicao_pagamento = cs.sequencial_condicao_pagamento"
                        " WHERE c.codigo_cliente = :CLIENTE"),
                    {{"CLIENTE", cliente}});
        // A condition is filled in only when the customer's situation allows exactly one. With two
        // or more the choice is the user's, and the field stays empty.
        if (c->recordCount() == 1) {
            pedido()
                .fieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"))
                .setValue(c->field(0).value());
            pedido()
                .fieldByName(QStringLiteral("DESCRICAO_CONDICAO_PAGAMENTO"))
                .setValue(c->field(1).value());
        }
    }
    if (campoPedido(pedido(), "ID_ESPECIE_COBRANCA").isNull()) {
        // Records whether the customer has a list of payment kinds at all. entrada passes it on,
        // so it is kept as a member and not just used here.
        especie_pagamento_cliente =
            AbreSql(QStringLiteral("SELECT 1 FROM talda_fin.especie_cobranca_cliente"
                                   " WHERE codigo_cliente = :CLIENTE"),
                    {{"CLIENTE", cliente}})
                    ->isEmpty()
                ? 0
                : 1;
        if (especie_pagamento_cliente == 1) {
            auto e =
                AbreSql(QStringLiteral("SELECT ec.id_especie_cobranca, e.descricao"
                                       " FROM talda_fin.especie_cobranca e"
                                       " JOIN talda_fin.especie_cobranca_cliente ec"
                                       "   ON ec.id_especie_cobranca = e.id_especie_cobranca"
                                       " WHERE ec.codigo_cliente = :CLIENTE AND ec.padrao = 1"),
                        {{"CLIENTE", cliente}});
            // Having a list isn't enough for a default: exactly one entry must be marked with
            // padrao = 1. With none or several, the kind stays empty.
            if (e->recordCount() == 1) {
                pedido()
                    .fieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))
                    .setValue(e->field(0).value());
                pedido()
                    .fieldByName(QStringLiteral("DESCRICAO_ESPECIE_COBRANCA"))
                    .setValue(e->field(1).value());
            }
        }
    }
    // The section comes next when the customer has any, because it brings the price table;
    // otherwise the focus goes on to the category.
    if (LinhaSecao->isVisibleTo(body()) && dbSecao->isEnabled())
        dbSecao->setFocus();
    else if (dbCategoria->isEnabled())
        dbCategoria->setFocus();
}

// Takes the description and price table from the section as linked to the order's customer. A
// section that isn't linked to this customer, or whose link has no matching table, gives no row
// and leaves the order untouched. When there is a row, its table replaces the one in the order.
void TF_DevolucaoDigitacaoPedido::Edt_SecaoExit() {
    auto q =
        AbreSql(QStringLiteral("SELECT /*PRG #5122*/ SC.descricao descricao_secao, T.numero_tabela,"
                               " T.descricao descricao_tabela FROM talda_ven.secao_comercial SC,"
                               " talda_ven.secao_comercial_cliente SCC, talda_ven.tabela_preco T"
                               " WHERE SCC.id_secao_comercial = SC.id_secao_comercial"
                               " AND SCC.codigo_cliente = :codigo_cliente"
                               " AND T.sequencial_tabela_preco = SCC.sequencial_tabela_preco"
                               " AND SC.id_secao_comercial = :id_secao_comercial "),
                {{"codigo_cliente", campoPedido(pedido(), "CODIGO_CLIENTE")},
                 {"id_secao_comercial", campoPedido(pedido(), "ID_SECAO_COMERCIAL")}});
    if (q->isEmpty())
        return;
    edita();
    pedido().fieldByName(QStringLiteral("DESCRICAO_SECAO_COMERCIAL")).setValue(q->field(0).value());
    pedido().fieldByName(QStringLiteral("NUMERO_TABELA")).setValue(q->field(1).value());
    pedido().fieldByName(QStringLiteral("DESCRICAO_TABELA_PRECO")).setValue(q->field(2).value());
}

// Accepts a category only if it is linked to the representative or the customer, as the company's
// filter demands. An empty or zero category and an unchanged order are let through without a
// check.
void TF_DevolucaoDigitacaoPedido::Edt_CategoriaExit() {
    const plat::Value categoria = campoPedido(pedido(), "SEQUENCIAL_CATEGORIA_PEDIDO");
    if (categoria.isNull() || categoria.toDouble() == 0 || !frame::IsDataSetModified(&pedido()))
        return;
    const QString rep = QStringLiteral(
        "SELECT c.descricao FROM talda_ven.categoria_pedido c"
        " JOIN talda_ven.categoria_pedido_representante r"
        "   ON r.sequencial_categoria_pedido = c.sequencial_categoria_pedido"
        " WHERE r.codigo_representante = :REPRES AND c.sequencial_categoria_pedido = :CATEGORIA");
    const QString cli = QStringLiteral(
        "SELECT c.descricao FROM talda_ven.categoria_pedido c"
        " JOIN talda_ven.categoria_pedido_cliente r"
        "   ON r.sequencial_categoria_pedido = c.sequencial_categoria_pedido"
        " WHERE r.codigo_cliente = :CLIENTE AND c.sequencial_categoria_pedido = :CATEGORIA");
    // Filter 0 takes the representative's categories, 1 the customer's, and 2, for instance, joins
    // both, so that a link on either side is enough. UNION drops the duplicate when the category
    // is linked on both.
    const QString sql = vFiltroCategoriaVenda == 0   ? rep
                        : vFiltroCategoriaVenda == 1 ? cli
                                                     : rep + QStringLiteral(" UNION ") + cli;
    auto q = AbreSql(sql, {{"REPRES", campoPedido(pedido(), "CODIGO_REPRESENTANTE")},
                           {"CLIENTE", campoPedido(pedido(), "CODIGO_CLIENTE")},
                           {"CATEGORIA", categoria}});
    if (q->isEmpty()) {
        frame::aviso(
            QStringLiteral("Essa Categoria não pertence a este Cliente ou Representante!"));
        // The focus is set before aborta, which ends the handler: the description below must not
        // be read from an empty result.
        dbCategoria->setFocus();
        frame::aborta();
    }
    edita();
    pedido().fieldByName(QStringLiteral("DESCRICAO_CATEGORIA")).setValue(q->field(0).value());
}

// Opens the details of the return behind a recorded order. titulo_historico is set before anything
// is loaded, so that the window already knows its mode when the title and the order are read.
void TF_DevolucaoDigitacaoPedido::B_DevolucaoClick() {
    auto* v = plat::Form::create<TF_AprovacaoTituloPagarDetalhe>(this);
    F_AprovacaoTituloPagarDetalhe = v;
    // Tied to this scope, so the window is held until showModal has returned and is released also
    // when one of the calls before it throws.
    const frame::LiberaJanela libera(v);
    v->titulo_historico = true;
    // The step that supplies the title's key may not be set; 0 is passed then.
    const auto& historico = Passos().tituloHistorico;
    v->AbreTitulo(historico ? historico() : 0);
    v->AbrePedido(pedido().fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).asFloat());
    v->showModal();
}

void TF_DevolucaoDigitacaoPedido::B_GravaClick() {
    // Set before closeForm, because the close runs fechaPedido, which writes the shipping list
    // only for an order marked this way. Leaving without saving keeps it false.
    efetivado = true;
    gravaPedido();
    closeForm();
}

// The order typed so far is saved and a further one is started in the same
// record; its returned items may be added again.
void TF_DevolucaoDigitacaoPedido::B_NovoClick() {
    // The order must be in edit mode before the inherited step starts the further one in the same
    // record.
    edita();
    TF_DetailGrid2::B_NovoClick();  // the show set-up runs again
    B_AdicionaItens->setEnabled(true);
}

// Posts and writes the order into the return's transaction.
void TF_DevolucaoDigitacaoPedido::gravaPedido() {
    // Runs first so that whatever the exit handlers still check or fill in is part of the record
    // when it is posted. An abort in one of them stops the save before anything is written.
    ExecutaOnExit();
    // The handlers may have left the order outside edit mode, and post needs it there. Then the
    // order is fixed: post the record, write it with applyUpdates, and call commitUpdates once
    // that has worked.
    edita();
    pedido().post();
    pedido().applyUpdates();
    pedido().commitUpdates();
}

void TF_DevolucaoDigitacaoPedido::FormClose(plat::CloseAction& action) {
    TF_DetailGrid2::FormClose(action);
    // The inherited close may already have refused, for instance at the question about unsaved
    // changes. The rules below can delete the order, so they must not run while the window stays
    // open.
    if (action == plat::CloseAction::None)
        return;
    if (!fechaPedido())
        action = plat::CloseAction::None;
}

// Removes the order from the bottom up: its link to the current return, its items if asked, then
// the order itself, so that no row is left pointing at a deleted one. The key comes from the
// assistant and not from the dataset, and the console must exist, as it supplies the return's id.
void TF_DevolucaoDigitacaoPedido::excluiPedido(bool comItens) {
    const plat::Value chave = assistente_->pedido;
    ExecutaSql(QStringLiteral("DELETE /*PRG #5122*/ FROM TALDA_VEN.DEVOLUCAO_PEDIDO_REFATURADO"
                              " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"
                              " AND ID_DEVOLUCAO_PEDIDO = :ID_DEVOLUCAO_PEDIDO"),
               {{"SEQUENCIAL_PEDIDO", chave},
                {"ID_DEVOLUCAO_PEDIDO", F_DevolucaoMercadoria->id_devolucao_pedido}});
    if (comItens)
        ExecutaSql(QStringLiteral(" DELETE /*PRG #5122*/ FROM TALDA_VEN.ITEM_PEDIDO"
                                  " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO "),
                   {{"SEQUENCIAL_PEDIDO", chave}});
    ExecutaSql(QStringLiteral(" DELETE /*PRG #5122*/ FROM TALDA_VEN.PEDIDO"
                              " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO "),
               {{"SEQUENCIAL_PEDIDO", chave}});
}

// The close's own rules, after the question about unsaved changes: an order
// without items goes, an order with a zero price goes when the user agrees,
// and a saved order gets its shipping list. False keeps the window.
bool TF_DevolucaoDigitacaoPedido::fechaPedido() {
    // A viewer must never delete or write on leaving. The console is tested because both
    // excluiPedido and gravaRomaneio use it without a test of their own.
    if (Historico_Pedido || !F_DevolucaoMercadoria)
        return true;
    // Read again so that the decision rests on the items as stored now, not on what the grid last
    // loaded.
    abreItens();
    if (Q_Itens.isEmpty()) {
        // Items were just found to be absent, so the delete of ITEM_PEDIDO is left out.
        excluiPedido(false);
        return true;
    }
    // Looks for the first item priced at 0 or less and stops there; with prices 10, 0 and 5 the
    // third isn't read. valueAt takes the row number, so the loop doesn't have to move the current
    // record.
    bool zerado = false;
    for (int r = 0; r < Q_Itens.recordCount() && !zerado; ++r)
        zerado = Q_Itens.valueAt(r, Q_Itens.fieldByName(QStringLiteral("VALOR_UNITARIO")).index())
                     .toDouble() <= 0;
    if (zerado) {
        if (plat::messageDlg(QStringLiteral("Há produto(s) com valor unitário zerado! Se abandonar "
                                            "a tela seu pedido será excluído. Deseja continuar?"),
                             plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes)
            return false;
        excluiPedido(true);
        // The order is gone: no shipping list is written for it.
        return true;
    }
    if (efetivado)
        gravaRomaneio();
    return true;
}

// Creates the shipping list for the saved order and attaches it. The number is drawn from the
// sequence first because the insert and the update below both need it. The departure date is the
// order's issue date, and the remarks come from MemoRomaneio, so the window's controls must still
// exist.
void TF_DevolucaoDigitacaoPedido::gravaRomaneio() {
    TF_DevolucaoMercadoria& console = *F_DevolucaoMercadoria;
    const qint64 romaneio = frame::NextSequenceValue(QStringLiteral("Talda_Ven.SQ_Romaneio"));
    // Plate, seal and carrier were entered in the console, not here. A carrier of 0 means none was
    // chosen and is stored as null, so that the column doesn't refer to a carrier numbered 0.
    ExecutaSql(
        QStringLiteral(
            "Insert Into /*PRG #5122*/ Talda_Ven.Romaneio (Sequencial_Romaneio, Codigo_Empresa,"
            " Data, Data_Saida, Sequencial_Regiao_Venda, Usuario_visto,Observacoes, placa_veiculo,"
            " numero_lacre, sequencial_transportadora, liberado) values(:Sequencial_Romaneio,"
            " :Codigo_Empresa, LOCALTIMESTAMP(0), :Data_Saida, :Sequencial_Regiao_Venda,"
            " :Usuario_visto, :obs, :placa_veiculo, :numero_lacre, :sequencial_transportadora, 1)"),
        {{"Sequencial_Romaneio", romaneio},
         {"Codigo_Empresa", campoPedido(pedido(), "CODIGO_EMPRESA")},
         {"Data_Saida", campoPedido(pedido(), "DATA_EMISSAO")},
         {"Sequencial_Regiao_Venda", campoPedido(pedido(), "SEQUENCIAL_REGIAO_VENDA")},
         {"Usuario_visto", frame::CurrentDbUser()},
         {"obs", MemoRomaneio->text()},
         {"placa_veiculo", console.placa},
         {"numero_lacre", console.lacre},
         {"sequencial_transportadora",
          console.transportadora == 0 ? plat::Value() : plat::Value(console.transportadora)}});
    // The orders that receive the list are those whose numbers stand in clausula_in under key 0,
    // not the one in pedido(). That table has to be filled before the window closes; with no rows
    // there the update changes nothing and the list stays without an order.
    ExecutaSql(QStringLiteral("update /*PRG #5122*/ talda_ven.pedido set ordem_carregamento ="
                              " :ordem_carregamento, sequencial_romaneio = :sequencial_romaneio"
                              " where sequencial_pedido in (select numero from talda.clausula_in"
                              " where chave = 0) "),
               {{"ordem_carregamento", 0}, {"sequencial_romaneio", romaneio}});
}

}  // namespace returns
