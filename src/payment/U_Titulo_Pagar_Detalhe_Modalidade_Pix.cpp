// The PIX page of each paying bank that pays by PIX: the key type and key,
// the account and service types, the QR code; how a key is typed and left;
// Banrisul's clearing-house choice, which opens its PIX panel.
#include <QGridLayout>
#include <QTextCursor>

#include "core/Error.h"
#include "frame/ChavePix.h"
#include "frame/U_TALDA.h"
#include "payment/ChecaModalidade.h"
#include "payment/OpcoesModalidade.h"
#include "payment/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "ui/Dialogs.h"

namespace payment {

namespace {

// The order of this list is relied on below: ChavePixKeyPress takes index 0 for a phone and 2 for
// CPF/CNPJ, the Banrisul click takes 0 to 3 as real keys, and criaPaginaPix drops the last entry
// for the other banks. A new type put in the middle would shift all three.
const Opcoes kTiposChave = {{"01", "Telefone"},
                            {"02", "E-mail"},
                            {"03", "CPF/CNPJ"},
                            {"04", "Chave Aleatória"},
                            {"05", "Dados Bancários"}};
const Opcoes kContaPix = {
    {"01", "Conta Corrente"}, {"02", "Conta Pagamento"}, {"03", "Conta Poupança"}};
// The captions as the banks' files name them, blanks included.
const Opcoes kServicoPixItau = {{"10", "Dividendos"},
                                {"15", "Debêntures "},
                                {"20", "Fornecedores"},
                                {"22", "Tributos"},
                                {"30", "Salários"},
                                {"40", "Fundos De Investimentos"},
                                {"50", "Sinistros De Seguros"},
                                {"60", "Despesas Viajante Em Trânsito"},
                                {"80", "Representantes Autorizados"},
                                {"90", "Benefícios"},
                                {"98", "Diversos"}};

// Control names of a PIX page: key type, key, account type, service type,
// QR code (nullptr where the bank has none).
struct NomesPix {
    int banco;
    const char* pagina;
    // Read by position in criaPaginaPix: 0 key type, 1 key, 2 account type, 3 service type, 4 QR
    // code. Entry 3 is read only when servicos is given.
    const char* nomes[5];
    const Opcoes* servicos;
};
// Banrisul (41) is not listed because its controls go into a panel that criaPix has to build
// first.
const NomesPix kPaginasPix[] = {
    {341,
     "tbPIX",
     {"cxTipoChave", "memoChave", "rgTipoConta", "cxDBRG_itau_pix", "memoQRCode"},
     &kServicoPixItau},
    {237,
     "TabPix",
     {"cxDBRG_tipo_chave_pix", "DBM_chave_pix", "cxDBRG_tipo_conta", "cxDBRG_tipo_do_pagamento",
      "DBM_pix_qrcode"},
     &kFinalidadeBradesco240},
    {637,
     "tabSofisaPIX",
     {"ckb_Sofisa_tipo_chave_pix", "edt_Sofisa_chave_pix", "cxDBRadioGroup34",
      "ckb_sofisa_tipo_do_pagamento", "edt_sofisa_pix_qrcode"},
     &kFinalidadeBradesco240},
};

// Reuses the grid already on the page, so new rows are added to it; a page without a layout gets a
// new grid.
QGridLayout* gradeDe(QWidget* onde) {
    auto* g = qobject_cast<QGridLayout*>(onde->layout());
    return g ? g : new QGridLayout(onde);
}

// Turns the chosen position into the stored code, for instance index 2 into "03"; with nothing
// chosen the code is empty.
QString tipoEscolhido(const PixCtl& p) {
    const int i = p.tipoChave->itemIndex();
    return i < 0 ? QString() : p.tipoChave->values.value(i);
}

}  // namespace

PixCtl& TF_Titulo_Pagar_Detalhe_Modalidade::criaPaginaPix(int banco, QWidget* onde,
                                                          const char* const nomes[5],
                                                          const Opcoes* servicos) {
    // The handlers set at the end keep the address of this entry, so pix must not move or erase
    // its entries while the controls are alive.
    PixCtl& p = pix[banco];
    QGridLayout* g = gradeDe(onde);
    // Only Banrisul offers "Dados Bancários": bank 41 gets all five types, while bank 237, for
    // example, gets "01" to "04".
    const Opcoes tipos(kTiposChave.begin(), kTiposChave.end() - (banco == 41 ? 0 : 1));
    p.tipoChave = CriaEscolha(nomes[0], "Tipo de Chave", tipos, ds_, "TIPO_CHAVE", onde, 3);
    g->addWidget(p.tipoChave, g->rowCount(), 0, 1, 4);
    auto memo = [&](const char* nome, const char* coluna, const char* rotulo) {
        // The row is read once, before the caption is added. Adding the caption makes the grid one
        // row longer, so a second read would put the memo on the line below its caption.
        const int linha = g->rowCount();
        g->addWidget(new plat::Label(QStringLiteral("lbl") + QString::fromLatin1(nome),
                                     QString::fromUtf8(rotulo), onde),
                     linha, 0);
        auto* m = new plat::DBMemo(QString::fromLatin1(nome), onde);
        m->wantReturns = false;
        m->setFixedHeight(48);
        m->setDataField(ds_, QString::fromLatin1(coluna));
        g->addWidget(m, linha, 1, 1, 3);
        return m;
    };
    p.chave = memo(nomes[1], "CHAVE_PIX", "Chave PIX");
    p.tipoConta = CriaEscolha(nomes[2], "Tipo de Conta", kContaPix, ds_, "TIPO_CONTA", onde, 3);
    g->addWidget(p.tipoConta, g->rowCount(), 0, 1, 4);
    // Banrisul passes no services and a null name in that position, so this block must be skipped
    // for it.
    if (servicos) {
        p.servico =
            CriaEscolha(nomes[3], "Tipo de Serviço", *servicos, ds_, "FINALIDADE_DOC", onde, 3);
        g->addWidget(p.servico, g->rowCount(), 0, 1, 4);
    }
    if (nomes[4])
        p.qrCode = memo(nomes[4], "PIX_QRCODE", "Pix QR-CODE");
    // Read by TrocaTipoChave: for Itaú (341) a new key type empties the key, for the others the
    // key stays until SaidaChavePix checks it.
    p.limpaAoTrocarTipo = banco == 341;
    PixCtl* ctl = &p;
    p.chave->onKeyPress = [this, ctl](QWidget&, QChar& key) { ChavePixKeyPress(*ctl, key); };
    p.chave->onExit = [this, ctl](QWidget&) { SaidaChavePix(*ctl); };
    p.tipoChave->onChange = [this, ctl](QWidget&) { TrocaTipoChave(*ctl); };
    return p;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::criaPix() {
    // A bank whose page is not found on the form is passed over, and pix then gets no entry for it
    // here.
    for (const NomesPix& n : kPaginasPix)
        if (auto* onde = findChild<QWidget*>(QString::fromLatin1(n.pagina)))
            criaPaginaPix(n.banco, onde, n.nomes, n.servicos);
    // The PIX panel goes on the credit sub-tab, or straight on Banrisul's own tab when that
    // sub-tab is not there.
    auto* credito = findChild<QWidget*>(QStringLiteral("tabBanrisulContaCorrente"));
    pnlBanrisulPix =
        new plat::Panel(QStringLiteral("pnlBanrisulPix"), credito ? credito : tabBanrisul);
    // Row 100 lies far below the rows in use, which keeps the panel under the page's other
    // controls. Rows that gradeDe's callers add to this grid later start at 101, since rowCount()
    // then counts up to the panel.
    gradeDe(pnlBanrisulPix->parentWidget())->addWidget(pnlBanrisulPix, 100, 0, 1, 4);
    static const char* const banrisul[5] = {"ckb_Banrisul_tipo_chave_pix", "edt_Banrisul_chave_pix",
                                            "ckb_Banrisul_tipo_conta_pix", nullptr, nullptr};
    PixCtl& b = criaPaginaPix(41, pnlBanrisulPix, banrisul, nullptr);
    // These members and the entry pix[41] point to the same controls. The Banrisul methods below
    // use the members, the shared key methods use the entry.
    ckb_Banrisul_tipo_chave_pix = b.tipoChave;
    edt_Banrisul_chave_pix = b.chave;
    ckb_Banrisul_tipo_conta_pix = b.tipoConta;
    // This replaces the handler criaPaginaPix has just set, so it must call TrocaTipoChave itself
    // before it opens or closes the account edits.
    b.tipoChave->onChange = [this](QWidget&) {
        TrocaTipoChave(pix[41]);
        ckb_Banrisul_tipo_chave_pixClick();
    };
    rgpBanrisulCamaraCompensacao->onChange = [this](QWidget&) {
        rgpBanrisulCamaraCompensacaoClick();
    };
    for (const char* safra : {"rgpSafraCamaraCompensacao", "rgCamaraCompensacaoSafra"})
        if (auto* g =
                dynamic_cast<plat::RadioGroup*>(findChild<QWidget*>(QString::fromLatin1(safra))))
            g->onChange = [this](QWidget&) { rgpBanrisulCamaraCompensacaoClick(); };
}

// Phone and CPF/CNPJ keys take digits only; a phone key gets its country
// code as soon as its second digit comes.
void TF_Titulo_Pagar_Detalhe_Modalidade::ChavePixKeyPress(PixCtl& p, QChar& key) {
    // Backspace passes before any check, otherwise a full key, or a phone key being corrected,
    // could not be shortened.
    if (key == QChar(8))
        return;
    const int i = p.tipoChave->itemIndex();
    const QString texto = p.chave->text();
    // The length is that of the text before this key is added, so a key already at its type's
    // maximum takes no more characters.
    if (((i == 0 || i == 2) && !key.isDigit()) ||
        texto.size() >= frame::TamanhoMaximoChavePix(tipoEscolhido(p))) {
        // A null character tells the memo to drop the key.
        key = QChar();
        return;
    }
    // With "1" in the memo and a second "1" pressed, the text becomes "+551" and the pending key
    // then makes it "+5511". The cursor has to be moved because setText puts it back at the start,
    // where the pending digit would land before the "+".
    if (i == 0 && texto.size() == 1 && texto[0].isDigit()) {
        p.chave->setText(QStringLiteral("+55") + texto);
        p.chave->moveCursor(QTextCursor::End);
    }
}

// A key its type cannot take keeps the clerk in the memo; an accepted one is
// stored as the directory writes it.
void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaChavePix(PixCtl& p) {
    const QString tipo = tipoEscolhido(p);
    const QString texto = p.chave->text();
    const QString normalizada = ConfereChavePix(tipo, texto);
    // An unchanged key writes nothing, so merely passing through the memo does not touch the row.
    if (normalizada == texto)
        return;
    // While the row is edited the new form goes through the field, so that row and memo agree;
    // otherwise only the shown text changes.
    if (linha().editing())
        campo("CHAVE_PIX").setAsString(normalizada);
    else
        p.chave->setText(normalizada);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBM_chave_pixExit() {
    SaidaChavePix(pix[237]);
}

// Itaú's key belongs to its type; the other banks keep the key, to be
// checked against the new type when it is left.
void TF_Titulo_Pagar_Detalhe_Modalidade::TrocaTipoChave(PixCtl& p) {
    if (!p.limpaAoTrocarTipo)
        return;
    // The field is emptied only while the row is being edited; the memo is emptied in either case.
    if (linha().editing())
        campo("CHAVE_PIX").clear();
    p.chave->clear();
}

// A key of its own pays the supplier by key; "Dados Bancários" pays the
// account typed on the tab.
void TF_Titulo_Pagar_Detalhe_Modalidade::ckb_Banrisul_tipo_chave_pixClick() {
    const int i = ckb_Banrisul_tipo_chave_pix->itemIndex();
    // Index 4 is "Dados Bancários" and -1 means nothing chosen; both leave the account edits open,
    // and so does a disabled key type list.
    const bool porChave = ckb_Banrisul_tipo_chave_pix->isEnabled() && i >= 0 && i <= 3;
    const AbaBanco& a = abas[tabBanrisul];
    // Two groups of edits are switched together, those registered for the tab in abas and those
    // found by name. Either may lack some controls, hence the null tests.
    std::vector<QWidget*> edits = {a.bancoFornecedor, a.agencia, a.digitoAgencia, a.conta,
                                   a.digitoConta};
    for (const char* nome :
         {"edtBanrisulBancoFornecedor", "edtBanrisulAgenciaFornecedor",
          "edtBanrisulDigitoAgenciaFornecedor", "edtBanrisulContaCorrenteFornecedor",
          "edtBanrisulDigitoContaCorrenteFornecedor"})
        if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(nome)))
            edits.push_back(w);
    for (QWidget* e : edits)
        if (e)
            frame::AlternaEdicaoControle(e, !porChave);
    for (QWidget* botao : {static_cast<QWidget*>(a.pesquisaBanco),
                           findChild<QWidget*>(QStringLiteral("btnBanrisulBancoFornecedor"))})
        if (botao)
            botao->setEnabled(!porChave);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::rgpBanrisulCamaraCompensacaoClick() {
    // Index 2 is the PIX choice of the clearing-house group.
    const bool pixEscolhido = rgpBanrisulCamaraCompensacao->itemIndex() == 2;
    // When the group itself is disabled the PIX controls keep the state they have.
    if (rgpBanrisulCamaraCompensacao->isEnabled()) {
        pnlBanrisulPix->setEnabled(pixEscolhido);
        ckb_Banrisul_tipo_chave_pix->setEnabled(pixEscolhido);
        ckb_Banrisul_tipo_conta_pix->setEnabled(pixEscolhido);
        frame::AlternaEdicaoControle(edt_Banrisul_chave_pix, pixEscolhido);
    }
    const QString codigo = campo("MODALIDADE_PAGAMENTO").asString();
    // True for the codes "4", "5" and "45"; a code such as "41" fails. The empty code is tested
    // apart because every string contains the empty string.
    const bool transferenciaPix = !codigo.isEmpty() && QStringLiteral("45").contains(codigo);
    if (transferenciaPix)
        return;
    // The key and its type are cleared before the message below, so a refused PIX choice leaves
    // neither of them in the row.
    if (linha().editing()) {
        campo("CHAVE_PIX").clear();
        campo("TIPO_CHAVE").clear();
    }
    if (pixEscolhido) {
        plat::messageBox(QStringLiteral("Atenção: Somente é permitido PIX para Forma de "
                                        "Lançamento = \"Transferências via PIX\""),
                         QStringLiteral(".:: Opção Não Disponível ::."), plat::MsgType::Information,
                         plat::Btn::Ok);
        // The clerk has already read the reason, so the exception only has to stop whatever called
        // this handler.
        throw plat::SilentAbort();
    }
}

}  // namespace payment
