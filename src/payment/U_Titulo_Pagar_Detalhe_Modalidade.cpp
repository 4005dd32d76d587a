/*
 * Edits one payment row of a title: it builds the form once, then on each showing picks the tab of
 * the row's paying bank and fits pages, panels and supplier data to the stored modality.
 * Everything works on one dataset, reached through linha() and campo(), so controls, picks and
 * save checks share the caller's row. Showing must set MainTable and leiaute_pagfor before the
 * tabs are chosen, and choose the tabs before the page is restored. Saving checks the PIX key
 * first, then goes through the base form or, in goods-return mode, posts and applies the row
 * itself.
 */
#include "payment/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include <QLineEdit>

#include "boleto/U_Banco.h"
#include "core/Error.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "payment/ChecaModalidade.h"
#include "payment/CodigosModalidade.h"
#include "payment/ConsultasFixas.h"
#include "ui/Dialogs.h"

namespace payment {

TF_Titulo_Pagar_Detalhe_Modalidade* F_Titulo_Pagar_Detalhe_Modalidade = nullptr;

namespace {

// The condition under which a bank tab is shown. Only bank 237 has two tabs, so only there does
// the layout decide between them.
struct AbaDoBanco {
    int banco;
    int cnab240;  // 237 only: 1 the "CNAB 240" layout, 0 any other; -1 no test
};

}  // namespace

TF_Titulo_Pagar_Detalhe_Modalidade::TF_Titulo_Pagar_Detalhe_Modalidade(
    QWidget* owner, plat::DataSource* DS_Titulo_Modalidade, TituloDaModalidade titulo)
    : TF_DetailGrid2(owner), ds_(DS_Titulo_Modalidade), titulo_(std::move(titulo)) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"));
    setCaption(QStringLiteral("Modalidade de Pagamento"));
    F_Titulo_Pagar_Detalhe_Modalidade = this;
    criaBarra();
    criaFaixaBanco();
    criaAbas();
    criaConsultas();
    criaTributos();
    criaLeitor();
    // Set only after criaFaixaBanco, which creates DBEdit2.
    FirstTabField = DBEdit2;
    resize(860, 560);
}

TF_Titulo_Pagar_Detalhe_Modalidade::~TF_Titulo_Pagar_Detalhe_Modalidade() {
    // A newer form may have taken over the global pointer in its constructor; clearing it then
    // would lose the form still alive.
    if (F_Titulo_Pagar_Detalhe_Modalidade == this)
        F_Titulo_Pagar_Detalhe_Modalidade = nullptr;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FormCreate() {
    TF_DetailGrid2::FormCreate();
    SQL_TipoDocUnb = SqlTipoDocUnb();
    SQL_FilialCitiBank = SqlFilialCitiBank();
    SQL_Boleto = SqlBoleto();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::criaBarra() {
    B_AtualizaCadForn = ToolBar1->insertButton(
        QStringLiteral("B_AtualizaCadForn"), QStringLiteral("&Atualizar Fornecedor"),
        QStringLiteral("Atualizar dados de conta corrente no cadastro do "
                       "fornecedor"),
        B_Sair);
    B_Leitor = ToolBar1->insertButton(
        QStringLiteral("B_Leitor"), QStringLiteral("&Leitor"),
        QStringLiteral("Possibilita configurar o Dispositivo Óptico (Leitor CodBar)"), B_Sair);
    B_AtualizaCadForn->onClick = [this](QWidget&) { B_AtualizaCadFornClick(); };
    B_Leitor->onClick = [this](QWidget&) { B_LeitorClick(); };
}

void TF_Titulo_Pagar_Detalhe_Modalidade::criaFaixaBanco() {
    Panel1 = new plat::Panel(QStringLiteral("Panel1"), body());
    auto* linha = new QHBoxLayout(Panel1);
    linha->addWidget(new plat::Label(QStringLiteral("Label1"), QStringLiteral("Banco"), Panel1));
    DBEdit2 = new plat::DBEdit(QStringLiteral("DBEdit2"), Panel1);
    DBEdit2->setDataField(ds_, QStringLiteral("CODIGO_BANCO_MODALIDADE"));
    SpeedButton6 =
        new plat::SpeedButton(QStringLiteral("SpeedButton6"), QStringLiteral("..."), Panel1);
    SpeedButton6->setHint(QStringLiteral("Pesquisa Banco"));
    SpeedButton7 =
        new plat::SpeedButton(QStringLiteral("SpeedButton7"), QStringLiteral("+"), Panel1);
    SpeedButton7->setHint(QStringLiteral("Cadastrar Bancos"));
    DBText2 = new plat::DBText(QStringLiteral("DBText2"), Panel1);
    DBText2->setDataField(ds_, QStringLiteral("BANCO_MODALIDADE"));
    linha->addWidget(DBEdit2);
    linha->addWidget(SpeedButton6);
    linha->addWidget(SpeedButton7);
    linha->addWidget(DBText2, 1);
    bodyLayout()->addWidget(Panel1);

    SpeedButton6->onClick = [this](QWidget&) { SpeedButton6Click(); };
    SpeedButton7->onClick = [this](QWidget&) { SpeedButton7Click(); };
    DBEdit2->onExit = [this](QWidget&) { DBEdit2Exit(); };
    // A bare F3 opens the same search as SpeedButton6. With a modifier held, the key is left
    // untouched.
    DBEdit2->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers shift) {
        if (key == Qt::Key_F3 && shift == Qt::NoModifier) {
            key = 0;
            SpeedButton6Click();
        }
    };
}

void TF_Titulo_Pagar_Detalhe_Modalidade::criaConsultas() {
    // Builds the four look-ups from one pattern, differing in columns, view and optional sort.
    // With a null ordem the last placeholder becomes empty text and the statement ends at
    // :CODIGO_BANCO. Nothing is opened here: AbreListasBanco binds the parameter and opens them
    // once the bank is known.
    auto prepara = [](plat::Query& q, const char* nome, const char* colunas, const char* vista,
                      const char* ordem) {
        q.setName(QString::fromLatin1(nome));
        q.sql().setText(
            QStringLiteral("SELECT /*PRG #6018 */ %1 FROM TALDA_FIN.%2 WHERE CODIGO_BANCO = "
                           ":CODIGO_BANCO%3")
                .arg(QString::fromLatin1(colunas), QString::fromLatin1(vista),
                     ordem ? QStringLiteral(" ORDER BY %1").arg(QString::fromLatin1(ordem))
                           : QString()));
    };
    prepara(Q_ModalidadePagFor, "Q_ModalidadePagFor",
            "MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, CODIGO_BANCO, TIPO, EVIAR_OBSERVACAO",
            "V_DESCRICAO_MODALIDADE_PAGTO", "DESCRICAO_MODALIDADE");
    prepara(Q_FinalidadeDocPagto, "Q_FinalidadeDocPagto",
            "FINALIDADE_DOC, DESCRICAO_FINALIDADE_DOC, CODIGO_BANCO", "V_FINALIDADE_DOC_PAGTO",
            nullptr);
    prepara(Q_CompTipoServicoPagto, "Q_CompTipoServicoPagto",
            "COMP_TIPO_SERVICO, DESCRICAO_COMP_TIPO_SERVICO, CODIGO_BANCO",
            "V_COMP_TIPO_SERVICO_PAGTO", nullptr);
    prepara(Q_FinalidadeTedPagto, "Q_FinalidadeTedPagto",
            "FINALIDADE_TED, DESCRICAO_FINALIDADE_TED, CODIGO_BANCO", "V_FINALIDADE_TED_PAGTO",
            nullptr);
}

plat::DataSet& TF_Titulo_Pagar_Detalhe_Modalidade::linha() const {
    // FormShow sets MainTable; until then the row comes from the title's linhas. The result is a
    // reference, so one of the two must be non-null before this or campo() is called.
    if (MainTable)
        return *MainTable;
    return *titulo_.linhas;
}

plat::Field& TF_Titulo_Pagar_Detalhe_Modalidade::campo(const char* nome) const {
    return linha().fieldByName(QString::fromLatin1(nome));
}

bool TF_Titulo_Pagar_Detalhe_Modalidade::inserindo() const {
    return linha().state() == plat::DataSet::State::Insert;
}

QString TF_Titulo_Pagar_Detalhe_Modalidade::fornecedor(const char* coluna) const {
    // Runs a look-up on each call, keyed by the title's CODIGO_FORNECEDOR. Callers cannot tell a
    // failed read from an empty column, since both arrive as empty text.
    try {
        return frame::LookupValue(QStringLiteral("TALDA_MAT.FORNECEDOR"),
                                  QString::fromLatin1(coluna), QStringLiteral("CODIGO_FORNECEDOR"),
                                  QString(), titulo_.campo("CODIGO_FORNECEDOR"))
            .toString();
    } catch (const std::exception&) {
        // The supplier's data only fill what is empty; a failed read fills nothing.
        return QString();
    }
}

// ---------------------------------------------------------------- bank tab

void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTabBanco() {
    // The conditions exclude one another, so at most one tab is shown. For bank 237 with
    // leiaute_pagfor "CNAB 240", TabBradesco asks for 0 and stays hidden while TabBradescoCNAB240
    // asks for 1 and appears. A new entry must keep this exclusive, because only the last match
    // becomes the active page.
    const std::vector<std::pair<plat::TabSheet*, AbaDoBanco>> ordem = {
        {TabBrasil, {1, -1}},     {TabSantander, {33, -1}},       {tabBanrisul, {41, -1}},
        {TabBradesco, {237, 0}},  {TabBradescoCNAB240, {237, 1}}, {TabItau, {341, -1}},
        {TabReal, {356, -1}},     {TabHSBC, {399, -1}},           {TabUnibanco, {409, -1}},
        {TabCitibank, {745, -1}}, {tabSofisa, {637, -1}},         {TbSSicoob, {756, -1}},
        {tabSafra, {422, -1}},
    };
    // Uses the pointers directly instead of linha(), because here a missing or closed dataset is
    // allowed: it leaves banco null and hides every bank tab.
    plat::DataSet* t = MainTable ? MainTable : titulo_.linhas;
    const bool aberto = t && t->active();
    const plat::Field* banco =
        aberto ? &t->fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE")) : nullptr;
    const bool cnab240 = leiaute_pagfor == QLatin1String("CNAB 240");
    plat::TabSheet* visivel = nullptr;
    for (const auto& [aba, quando] : ordem) {
        const bool mostra = banco && !banco->isNull() && banco->asInteger() == quando.banco &&
                            (quando.cnab240 < 0 || (quando.cnab240 == 1) == cnab240);
        aba->setTabVisible(mostra);
        if (mostra)
            visivel = aba;
    }
    if (visivel)
        PageControl1->setActivePage(visivel);
    V_ModalidadePagamento.clear();
    // 0 stands for no bank and matches none of the codes below. The four listed banks take their
    // modalities from the database, so their look-ups are reopened for the current bank; the other
    // tabs work from fixed lists.
    const int codigo = banco && !banco->isNull() ? int(banco->asInteger()) : 0;
    if (codigo == 41 || codigo == 422 || codigo == 637 || codigo == 756)
        AbreListasBanco();
    MostraPaineisModalidade();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AbreListasBanco() {
    const plat::Value banco = campo("CODIGO_BANCO_MODALIDADE").value();
    for (plat::Query* q : {&Q_ModalidadePagFor, &Q_FinalidadeDocPagto, &Q_CompTipoServicoPagto,
                           &Q_FinalidadeTedPagto}) {
        // Closed first so that the reopened query reads with the new bank instead of keeping the
        // previous bank's rows.
        q->close();
        q->paramByName(QStringLiteral("CODIGO_BANCO")).setValue(banco);
        q->open();
    }
}

// ---------------------------------------------------------------- lists

void TF_Titulo_Pagar_Detalhe_Modalidade::EscolheModalidade(plat::DBComboBox* combo, int indice) {
    // Handles a pick in a fixed list: description, code and dependent columns first, then the
    // page, and the panels last so that they see the changed row. A combo missing from listas_, or
    // a row not being edited, makes the pick do nothing.
    const auto it = listas_.find(combo);
    if (it == listas_.end())
        return;
    const ListaModalidade* lista = ListaDoBanco(it->second.first, it->second.second);
    plat::DataSet& row = linha();
    if (!lista || !row.editing())
        return;
    // An index outside the list, such as -1 for no selection, leaves the description as it was.
    const bool dentro = indice >= 0 && indice < int(lista->itens.size());
    if (dentro)
        campo("DESCRICAO_MODALIDADE").setAsString(lista->itens[size_t(indice)].texto);
    const plat::Field& banco = campo("CODIGO_BANCO_MODALIDADE");
    // For bank 33 the supplier's bank is proposed before AplicaItem runs, for every item but the
    // first.
    if (lista->banco == 33 && indice != 0 && !banco.isNull() && banco.asInteger() == 33)
        bancoFornecedorSantander();
    AplicaItem(*lista, indice, row, [this](const char* coluna) { return fornecedor(coluna); });
    mostraPagina(*lista, indice);
    if (lista->banco == 399 || (lista->banco == 237 && !lista->cnab240))
        AplicaControlesItem(*lista, indice);
    // The supplier-bank edit's exit: the bank's name.
    const bool nomeia = (lista->banco == 399 && indice >= 0 && indice <= 6) ||
                        (lista->banco == 237 && !lista->cnab240 && indice == 6);
    if (nomeia && campo("CODIGO_BANCO_FORNECEDOR").asFloat() > 0)
        nomeBancoCredito();
    // Reads the code after AplicaItem, so it judges the new modality. This only warns: the pick
    // stays in the row even when the title has an electronic payment note and the code is not one
    // of the five.
    if (lista->banco == 33 && indice >= 0 &&
        !CodigoNaLista(campo("MODALIDADE_PAGAMENTO").asString(), {"01", "03", "05", "10", "20"}) &&
        !titulo_.campo("OBSERVACAO_PAGFOR").toString().trimmed().isEmpty())
        plat::messageDlg(
            QStringLiteral(
                "Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade "
                "selecionada não permite o envio.\r\nPor Favor verificar."),
            plat::MsgType::Warning, plat::Btn::Ok);
    if (lista->mostraPaineis)
        MostraPaineisModalidade();
}

// The supplier's bank as the row, the supplier or its entity's active
// account has it, first found.
void TF_Titulo_Pagar_Detalhe_Modalidade::bancoFornecedorSantander() {
    bool achou = false;
    const plat::Value proposto = bancoFornecedorProposto(achou);
    // Nothing found keeps the bank already in the row instead of clearing it.
    if (!achou)
        return;
    campo("CODIGO_BANCO_FORNECEDOR").setValue(proposto);
    nomeBancoCredito();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::nomeBancoCredito() {
    // Copies the bank's name into BANCO_CREDITO, or empties it when there is no code. It does not
    // test the row's state itself, so callers must make sure the row is being edited.
    const plat::Field& banco = campo("CODIGO_BANCO_FORNECEDOR");
    campo("BANCO_CREDITO")
        .setAsString(banco.isNull() ? QString()
                                    : frame::LookupValue(
                                          QStringLiteral("TALDA_FIN.BANCO"), QStringLiteral("NOME"),
                                          QStringLiteral("CODIGO_BANCO"), QString(), banco.value())
                                          .toString());
}

// The page of a stored code, as if its item had been picked, writing nothing:
// on the Bradesco PAGFOR tab the DDA page keeps its tab.
void TF_Titulo_Pagar_Detalhe_Modalidade::restauraPagina() {
    const QString codigo = campo("MODALIDADE_PAGAMENTO").asString();
    const bool pagfor = TabBradesco->tabVisible() && leiaute_pagfor != QLatin1String("CNAB 240");
    // Only two tabs restore a page: the 237 tab outside "CNAB 240" and the 399 tab. It relies on
    // MostraTabBanco having set the tab visibility already.
    const ListaModalidade* lista = pagfor                  ? ListaDoBanco(237, false)
                                   : TabHSBC->tabVisible() ? ListaDoBanco(399, false)
                                                           : nullptr;
    if (!lista)
        return;
    const bool vale = pagfor
                          ? CodigoNaLista(codigo, {"01", "02", "03", "05", "07", "08", "31"})
                          : CodigoNaLista(codigo, {"01", "02", "03", "05", "07", "34", "30", "31"});
    if (!vale)
        return;
    int indice = 0;
    // The scan has no end test. It relies on the check above letting through only codes that the
    // list holds, so a code added to that check must also be an item of the bank's list.
    while (QLatin1String(lista->itens[size_t(indice)].codigo) != codigo)
        ++indice;
    // mostraPagina hides every sibling page for bank 237, including the last one, the DDA page.
    // Its visibility is noted here and put back afterwards.
    plat::TabSheet* dda = pagfor ? abas[TabBradesco].paginas->pages().back() : nullptr;
    const bool ddaVisivel = dda && dda->tabVisible();
    mostraPagina(*lista, indice);
    AplicaControlesItem(*lista, indice);
    if (!pagfor && CodigoNaLista(codigo, {"01", "02", "03", "05"}))
        frame::AlternaEdicaoControle(abas[TabHSBC].valor, true);
    if (dda)
        dda->setTabVisible(ddaVisivel);
    // Here the row is written after all: a new row with code 01 gets document type 05. The last
    // step below also fills the bank's name for bank 399 with codes 30 and 31, if the row is being
    // edited.
    if (pagfor && codigo == QLatin1String("01") && inserindo())
        campo("TIPO_DOCUMENTO").setAsString(QStringLiteral("05"));
    if (!pagfor && codigo == QLatin1String("31")) {
        // The caption goes to the active page, so this must follow mostraPagina, which activates
        // the page of code 31.
        plat::PageControl* p = abas[TabHSBC].paginas;
        p->setTabText(p->indexOf(p->activePage()),
                      QStringLiteral("Liquidação de Títulos em Carteira em outros Bancos"));
    }
    if (!pagfor && CodigoNaLista(codigo, {"30", "31"}) &&
        campo("CODIGO_BANCO_FORNECEDOR").asFloat() > 0 && linha().editing())
        nomeBancoCredito();
}

// The counterpart of EscolheModalidade for lists read from the database. There is no item table
// here, so code and description come straight from the combo, and the panels then follow the new
// code.
void TF_Titulo_Pagar_Detalhe_Modalidade::EscolheModalidadeBd(plat::DBLookupCombo* combo) {
    plat::DataSet& row = linha();
    if (!row.editing())
        return;
    campo("MODALIDADE_PAGAMENTO").setValue(combo->keyValue());
    campo("DESCRICAO_MODALIDADE").setAsString(combo->text());
    MostraPaineisModalidade();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::mostraPagina(const ListaModalidade& lista, int indice) {
    if (indice < 0 || indice >= int(lista.itens.size()))
        return;
    // Finds the item's page by object name among the sub-pages of all bank tabs, so these names
    // must stay unique across tabs and match the item lists.
    const ItemModalidade& item = lista.itens[size_t(indice)];
    const QString pagina = item.pagina ? QString::fromLatin1(item.pagina) : QString();
    for (auto& [aba, a] : abas) {
        if (!a.paginas)
            continue;
        for (plat::TabSheet* p : a.paginas->pages()) {
            if (p->objectName() != pagina)
                continue;
            // For banks 237 and 399 the item's page is the only one left visible; for other banks
            // it appears beside its siblings.
            const bool so = lista.banco == 237 || lista.banco == 399;
            if (so)
                for (plat::TabSheet* outra : a.paginas->pages())
                    outra->setTabVisible(outra == p);
            p->setTabVisible(true);
            a.paginas->setActivePage(p);
            if (item.legenda)
                a.paginas->setTabText(a.paginas->indexOf(p), QString::fromUtf8(item.legenda));
        }
    }
    // Runs even when no page matched, so picking a bank 341 item other than PIX hides
    // TabCreditoCCItau again.
    if (lista.banco == 341)
        TabCreditoCCItau->setTabVisible(pagina == QLatin1String("tbPIX"));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AplicaFormaLancamentoBB() {
    // Reapplies the item currently selected in dbFormaLancamento, without the description, page
    // and panel steps of EscolheModalidade. FormShow therefore refreshes the panels right after
    // calling it.
    const ListaModalidade* lista = ListaDoBanco(1, false);
    if (!lista || !linha().editing())
        return;
    AplicaItem(*lista, dbFormaLancamento->itemIndex(), linha(),
               [this](const char* coluna) { return fornecedor(coluna); });
}

// ---------------------------------------------------------------- show

void TF_Titulo_Pagar_Detalhe_Modalidade::FormShow() {
    FirstTabField = DBEdit2;
    if (titulo_.linhas)
        MainTable = titulo_.linhas;
    // The callback may be unset, and calling an empty std::function throws, so it is tested first.
    const bool devolucao = titulo_.utilizaDevolucao && titulo_.utilizaDevolucao();
    B_Novo->setEnabled(!devolucao);
    // Must precede MostraTabBanco, which chooses between the two tabs of bank 237 by this layout.
    // On a row not in Edit state, such as a new one, the public field keeps the value it already
    // had.
    if (linha().state() == plat::DataSet::State::Edit)
        leiaute_pagfor = campo("LEIAUTE_PAGFOR").asString();
    pnlPagadorItau->setVisible(false);
    limpaEntradasBoleto();
    MostraTabBanco();
    TF_DetailGrid2::FormShow();
    nomeiaBancoPagFor();
    restauraPagina();
    TabPix->setTabVisible(false);
    AplicaFormaLancamentoBB();
    // MostraTabBanco has already set the panels, but the steps since then may have changed the
    // page or the row.
    MostraPaineisModalidade();
    preparaLinha();
    // A favoured party of null or 0 leaves the supplier update button enabled; one such as 15
    // disables it and locks the bank data. habilitaAtualizaFornecedor then has the last word on
    // the button.
    const plat::Value favorecido = titulo_.campo("CODIGO_FAVORECIDO");
    B_AtualizaCadForn->setEnabled(favorecido.isNull() || favorecido.toInt() == 0);
    if (!favorecido.isNull() && favorecido.toInt() > 0)
        travaDadosFornecedor();
    habilitaAtualizaFornecedor();
    const plat::Field& banco = campo("CODIGO_BANCO_FORNECEDOR");
    // Taken after preparaLinha, so it holds the supplier's bank as the user first sees it,
    // including one just filled in; 0 means none.
    NovoCodBanco = banco.isNull() ? 0 : banco.asFloat();
    AbreLeitorCodBar();
}

// Each showing starts the slip entries afresh, but for the collection-title
// sub-tabs, which keep what was typed for the previous row.
void TF_Titulo_Pagar_Detalhe_Modalidade::limpaEntradasBoleto() {
    Q_Grid.close();
    for (auto& [pagina, p] : boletos) {
        const bool titulo = pagina == PaginaBoleto::Banrisul || pagina == PaginaBoleto::Safra ||
                            pagina == PaginaBoleto::Sofisa;
        if (titulo)
            continue;
        // The Sicoob page keeps its typed text as well, but its layout choice still goes back to
        // bar code.
        if (pagina != PaginaBoleto::Sicoob)
            p.entrada->setText(QString());
        p.leiaute->setItemIndex(CodigoDeBarra);
        if (p.rotuloLeiaute)
            p.rotuloLeiaute->setText(QStringLiteral("Código de Barra"));
    }
}

// Supplier bank data on a new row; PIX rows carry none.
void TF_Titulo_Pagar_Detalhe_Modalidade::preparaLinha() {
    plat::DataSet& row = linha();
    if (!row.editing())
        return;
    if (inserindo()) {
        const std::pair<const char*, const char*> deFornecedor[] = {
            {"CODIGO_BANCO_FORNECEDOR", "codigo_banco"},
            {"CONTA_CORRENTE_FORNECEDOR", "conta_corrente_fornecedor"},
            {"DIGITO_CONTA_FORNECEDOR", "digito_conta_corrente"},
            {"CODIGO_AGENCIA_FORNECEDOR", "codigo_agencia"},
            {"DIGITO_AGENCIA_FORNECEDOR", "digito_agencia"},
        };
        // Only empty columns are filled, so values already placed in the new row win. Each column
        // is tried by itself, and one unsuitable supplier value does not stop the others.
        for (const auto& [coluna, origem] : deFornecedor) {
            plat::Field& f = campo(coluna);
            if (!f.isNull() && !f.asString().isEmpty())
                continue;
            try {
                f.setAsString(fornecedor(origem));
            } catch (const plat::ConvertError&) {
                // A supplier value the row cannot take leaves the column empty.
            }
        }
    }
    const QString codigo = campo("MODALIDADE_PAGAMENTO").asString();
    // Codes 45 and 47 both drop the bank account columns, including those just filled above on a
    // new row. Code 45 then keeps the key and drops the QR code, while 47 does the reverse. A new
    // row with code 47 is left alone.
    const bool pix = codigo == QLatin1String("45");
    const bool qrCode = codigo == QLatin1String("47") && !inserindo();
    if (!pix && !qrCode)
        return;
    for (const char* coluna :
         {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR",
          "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"})
        campo(coluna).clear();
    if (pix)
        campo("PIX_QRCODE").clear();
    else {
        campo("TIPO_CHAVE").clear();
        campo("CHAVE_PIX").clear();
    }
}

// A title that names its favoured party keeps that party's bank data.
void TF_Titulo_Pagar_Detalhe_Modalidade::travaDadosFornecedor() {
    static const QStringList travados = {
        QStringLiteral("CODIGO_BANCO_FORNECEDOR"),   QStringLiteral("CODIGO_AGENCIA_FORNECEDOR"),
        QStringLiteral("DIGITO_AGENCIA_FORNECEDOR"), QStringLiteral("DIGITO_CONTA_FORNECEDOR"),
        QStringLiteral("RAZAO_SOCIAL_FAVORECIDO"),   QStringLiteral("CONTA_CORRENTE_FORNECEDOR"),
        QStringLiteral("CNPJ_CPF_FAVORECIDO")};
    // The search buttons write the bank by code, so making the edits read-only would not be enough
    // to lock it.
    for (auto& [aba, a] : abas)
        if (a.pesquisaBanco)
            a.pesquisaBanco->setEnabled(false);
    // The data controls carry no meta-object of their own: findChildren of
    // their type would also hand back every plain line edit.
    const QList<QLineEdit*> edits = findChildren<QLineEdit*>();
    for (auto it = edits.rbegin(); it != edits.rend(); ++it) {
        auto* e = dynamic_cast<plat::DBEdit*>(*it);
        if (!e)
            continue;
        if (travados.contains(e->link().fieldName()))
            e->setReadOnly(true);
        // Greys each read-only data edit, including those that were read-only before this method
        // ran, so all of them look alike.
        if (e->isReadOnly()) {
            QPalette p = e->palette();
            p.setColor(QPalette::Base, palette().color(QPalette::Button));
            e->setPalette(p);
        }
    }
    for (QWidget* w : findChildren<QWidget*>())
        if (auto* r = dynamic_cast<plat::DBRadioGroup*>(w);
            r && r->link().fieldName() == QLatin1String("TIPO_PESSOA_FAVORECIDO"))
            r->setEnabled(false);
}

// ---------------------------------------------------------------- save

void TF_Titulo_Pagar_Detalhe_Modalidade::Grava() {
    // These checks apply to paying bank 41 only. Each refusal shows its message and then throws
    // SilentAbort, which keeps the base Grava from being reached.
    const plat::Field& banco = campo("CODIGO_BANCO_MODALIDADE");
    if (!banco.isNull() && banco.asInteger() == 41) {
        const QString codigo = campo("MODALIDADE_PAGAMENTO").asString().trimmed();
        const bool pix = CodigoNaLista(codigo, {"45"});
        const QString titulo = QStringLiteral(".:: Opção Não Disponível ::.");
        auto recusa = [&](const QString& texto) {
            plat::messageBox(texto, titulo, plat::MsgType::Information, plat::Btn::Ok);
            throw plat::SilentAbort();
        };
        // Index 2 is the PIX transfer choice, which is accepted only with modality 45.
        if (rgpBanrisulCamaraCompensacao->itemIndex() == 2 && !pix)
            recusa(QStringLiteral(
                "Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências "
                "via PIX\""));
        if (pix) {
            const QString tipo = campo("TIPO_CHAVE").asString().trimmed();
            if (tipo.isEmpty())
                recusa(QStringLiteral(
                    "Atenção: para Forma de Lançamento = \"Transferências via PIX\" é "
                    "obrigatório o campo \"Tipo PIX\" prenchido! Por favor verifique"));
            // Only the first two characters of the type decide. Types 01 to 04 need a key, while
            // one starting with 05 passes without it. The key is read from the memo on screen, not
            // from the CHAVE_PIX column.
            if (CodigoNaLista(tipo.left(2), {"01", "02", "03", "04"}) &&
                edt_Banrisul_chave_pix->toPlainText().trimmed().isEmpty())
                recusa(QStringLiteral(
                    "Atenção: para Forma de Lançamento = \"Transferências via PIX\" é "
                    "obrigatório o campo \"CHAVE PIX\" prenchido! Por favor verifique"));
        }
    }
    TF_DetailGrid2::Grava();
}

// The key typed on a PIX row: an e-mail has its "@", a CPF or CNPJ 11 or 14
// digits; the key is stored as the central bank's directory writes it.
void TF_Titulo_Pagar_Detalhe_Modalidade::verificaChavePix(bool todas) {
    // With todas false only modality 45 is checked; with true the key is checked whatever the
    // modality. An empty key passes here, since whether one is required is decided in Grava.
    if (!todas && campo("MODALIDADE_PAGAMENTO").asString() != QLatin1String("45"))
        return;
    plat::Field& chave = campo("CHAVE_PIX");
    const QString tipo = campo("TIPO_CHAVE").asString().trimmed();
    const QString texto = chave.asString();
    if (texto.trimmed().isEmpty())
        return;
    const QString normalizada = ConfereChavePix(tipo, texto);
    // Written only when the normalized key differs, so a key already in the right form does not
    // count as a change to the row.
    if (linha().editing() && texto != normalizada)
        chave.setAsString(normalizada);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_GravaClick() {
    verificaChavePix(false);
    if (!(titulo_.utilizaDevolucao && titulo_.utilizaDevolucao())) {
        TF_DetailGrid2::B_GravaClick();
        return;
    }
    gravaDevolucao();
}

// Inside the goods return's transaction: post and apply, no commit of our own.
void TF_Titulo_Pagar_Detalhe_Modalidade::gravaDevolucao() {
    // B_GravaClick has checked the key for modality 45 only; this repeats the check for a key left
    // on a row of any modality.
    verificaChavePix(true);
    ExecutaOnExit();
    plat::DataSet& row = linha();
    try {
        if (row.editing())
            row.post();
        row.applyUpdates();
        row.commitUpdates();
    } catch (...) {
        // If the row was already posted when a later step failed, it is put back into edit so the
        // user can correct it. The original exception then goes on, and the form stays open
        // because closeForm is not reached.
        if (!row.editing() && row.active() && !row.isEmpty())
            row.edit();
        throw;
    }
    closeForm();
}

// ---------------------------------------------------------------- banks

// The registry list reads the banks afresh each time; so do our look-ups.
void TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton7Click() {
    auto* banco = plat::Form::create<boleto::TF_Banco>(this);
    try {
        // The bank form is released after a normal close and also when showModal throws; the
        // exception still reaches the caller.
        banco->showModal();
    } catch (...) {
        banco->release();
        throw;
    }
    banco->release();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::psqBancoBB1Click() {
    dbeCodBancoForn->setFocus();
    // A null result means nothing was chosen, and the row stays as it is.
    const plat::Value escolhido = PesquisaBanco(false);
    if (escolhido.isNull() || !linha().editing())
        return;
    campo("CODIGO_BANCO_FORNECEDOR").setValue(escolhido);
    // Setting the column from code does not leave the edit, so its exit step is called directly to
    // fill in the bank's name.
    dbeCodBancoFornExit();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::dbeCodBancoFornExit() {
    // Unlike nomeBancoCredito, an empty code leaves the old name in place. A supplier bank of 1
    // also clears CODIGO_COMPENSACAO; any other bank keeps it.
    const plat::Field& banco = campo("CODIGO_BANCO_FORNECEDOR");
    if (banco.isNull() || !linha().editing())
        return;
    campo("BANCO_CREDITO")
        .setAsString(frame::LookupValue(QStringLiteral("TALDA_FIN.BANCO"), QStringLiteral("NOME"),
                                        QStringLiteral("CODIGO_BANCO"), QString(), banco.value())
                         .toString());
    if (banco.asInteger() == 1)
        campo("CODIGO_COMPENSACAO").clear();
}

}  // namespace payment
