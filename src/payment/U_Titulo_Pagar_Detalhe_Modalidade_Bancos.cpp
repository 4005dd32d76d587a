// The paying bank and the supplier's bank of the modality editor: the paying
// bank's look-up and exit, every supplier-bank edit with its look-up, exit
// rule and registry button (the table of BancoFornecedor), the favoured
// party's defaults, Bradesco's DOC and DDA sub-tabs, the Citibank branch and
// the service-type choices of the slip sub-tabs.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <tuple>

#include "core/Error.h"
#include "db/Query.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "payment/ConsultasFixas.h"
#include "payment/OpcoesModalidade.h"
#include "payment/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "ui/Dialogs.h"

namespace payment {

// Named: the build may join this file with the editor's other parts.
namespace bancos {

const QString kBancoNaoLocalizado = QStringLiteral("Banco não Localizado! Por favor, verifique!");

// Stored in CAMPO_LIVRE. "D" makes rgTipoDocTedClick show the short purpose list instead of the
// full one.
const Opcoes kTipoDocTed = {{"C", "C (Outra Titularidade)"}, {"D", "D (Mesma Titularidade)"}};
const Opcoes kFinalidadeDocTed = {{"1", "Crédito em Conta Corrente"},
                                  {"2", "Pagamento de Aluguel/Condomínios"},
                                  {"3", "Pagamento de Duplicatas/Títulos"},
                                  {"4", "Pagamento de Dividendos"},
                                  {"5", "Pagamento de Mensalidades Escolares"},
                                  {"6", "Pagamento de Salários"},
                                  {"7", "Pagamento de Fornec/Honor."},
                                  {"8", "Operações de Câmbio/Fundos/Bolsa Valores"},
                                  {"9", "Repasse Arrec./Pagto Tributos"},
                                  {"10", "Transferência Internac. em Reais"},
                                  {"11", "DOC/TED para Poupança"},
                                  {"12", "DOC/TED para Depósito Judicial"},
                                  {"13", "Pensão Alimentícia"},
                                  {"14", "Restituição de Imposto de Renda"},
                                  {"99", "Outros"}};
// The purposes offered for type "D". They go to the same FINALIDADE_DOC column as the full list,
// and both codes also exist there.
const Opcoes kFinalidadeMesmaTitularidade = {{"1", "Crédito em Conta Corrente"},
                                             {"12", "DOC para Depósito Judicial"}};
// These codes have two characters while kTipoContaDda has one, though both lists write TIPO_CONTA;
// rgFinalidadeDocTedExit relies on that difference in length.
const Opcoes kTipoContaDocTed = {{"01", "Conta Corrente Individual"},
                                 {"02", "Conta Poupança Individual"},
                                 {"03", "Cota Depósito judicial/Dep. consignação Individual"},
                                 {"11", "Conta Corrente Conjunta"},
                                 {"12", "Conta Poupança Conjunta"},
                                 {"13", "Conta depósito judicial/Dep. consignação conjunta"}};
const Opcoes kTipoContaDda = {{"1", "Conta Corrente"}, {"2", "Poupança"}};
const Opcoes kDocumentoDda = {{"01", "Nota Fiscal / Fatura"},
                              {"02", "Fatura"},
                              {"03", "Nota Fiscal"},
                              {"04", "Duplicata"},
                              {"05", "Outros"}};
const Opcoes kServicoDupBB = {{"14", "Consulta de Tributos a pagar"},
                              {"22", "Pagamento de Contas, Tributos e Impostos"},
                              {"90", "Pagamento Benefícios"},
                              {"98", "Pagamentos Diversos"}};
const Opcoes kServicoDupItau = {
    {"20", "Pagamento Fornecedores"}, {"98", "Pagamentos Diversos"}, {"22", "Tributos"}};

// The favoured-name edits whose exit proposes a natural person, by tab.
const std::pair<const char*, const char*> kFavorecidos[] = {
    {"TabBradesco", "DBEdit32"},          {"TabHSBC", "DBEdit4"},
    {"tabSofisa", "edtSofisaFavorecido"}, {"tabBanrisul", "edtBanrisulFavorecido"},
    {"tabSafra", "edtSafraFavorecido"},
};

// Returns the widget's grid and creates one if it has no layout yet. Null means that it already
// has a layout of another kind, which Qt would not let us replace with a second one.
QGridLayout* grade(QWidget* onde) {
    if (auto* g = qobject_cast<QGridLayout*>(onde->layout()))
        return g;
    return onde->layout() ? nullptr : new QGridLayout(onde);
}

// Appends a widget below what is already there. In a grid with rows 0 to 2 in use, rowCount() is
// 3, so the widget takes row 3 across four columns; other layouts simply get it at the end.
void poe(QWidget* onde, QWidget* w) {
    if (QGridLayout* g = grade(onde))
        g->addWidget(w, g->rowCount(), 0, 1, 4);
    else
        onde->layout()->addWidget(w);
}

// A field holding only blanks counts as having no value, just like null or an empty text.
bool semValor(const plat::Field& f) {
    return f.isNull() || f.asString().trimmed().isEmpty();
}

}  // namespace bancos

// ---------------------------------------------------------------- building

void TF_Titulo_Pagar_Detalhe_Modalidade::criaBancosFornecedor() {
    // Finds a bank tab's controls by the tab's object name. The result points into abas, and null
    // tells the callers to skip a tab this form does not have.
    auto aba = [this](const char* nome) -> AbaBanco* {
        for (auto& [t, a] : abas)
            if (t->objectName() == QLatin1String(nome))
                return &a;
        return nullptr;
    };
    // The table reaches its edit in one of three ways: it already exists on a bank tab, it already
    // exists on a slip page, or it is built here on a sub-tab. All three then get the same names
    // and handlers at the end of the loop.
    for (const EditBancoFornecedor& e : EditsBancoFornecedor()) {
        plat::DBEdit* edit = nullptr;
        plat::SpeedButton* pesquisa = nullptr;
        if (e.aba) {
            AbaBanco* a = aba(e.aba);
            if (!a)
                continue;
            edit = a->bancoFornecedor;
            pesquisa = a->pesquisaBanco;
        } else if (e.pagina != PaginaBoleto::Nenhuma) {
            // at() throws if the page is not in boletos, so the slip pages must have been created
            // before this method runs.
            PaginaBoletoCtl& p = boletos.at(e.pagina);
            edit = p.bancoFornecedor;
            p.nomeBanco->setObjectName(QString::fromLatin1(e.rotulo));
            // The unchecked cast requires the slip page's group to be laid out as a grid; columns
            // 4 and 5 of its first row take the two buttons.
            auto* g = static_cast<QGridLayout*>(p.grupo->layout());
            pesquisa = new plat::SpeedButton(QString::fromLatin1(e.pesquisa), QStringLiteral("..."),
                                             p.grupo);
            g->addWidget(pesquisa, 0, 4);
            auto* cadastro = new plat::SpeedButton(QString::fromLatin1(e.cadastro),
                                                   QStringLiteral("+"), p.grupo);
            cadastro->setHint(QStringLiteral("Cadastrar Bancos"));
            cadastro->onClick = [this](QWidget&) { SpeedButton7Click(); };
            g->addWidget(cadastro, 0, 5);
        } else {
            // A sub-tab that cannot be found is skipped along with its edit, so edtBancoFornecedor
            // later returns null for that name.
            auto* sub = findChild<QWidget*>(QString::fromLatin1(e.subAba));
            if (!sub)
                continue;
            auto* linha = new plat::Panel(QStringLiteral("pnlBanco") + QLatin1String(e.edit), sub);
            auto* h = new QHBoxLayout(linha);
            h->addWidget(new plat::Label(QStringLiteral("lblBanco") + QLatin1String(e.edit),
                                         QStringLiteral("Banco"), linha));
            // The edit is created without a name because the common step after the three branches
            // names it.
            edit = new plat::DBEdit(QString(), linha);
            edit->setDataField(ds_, QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
            pesquisa = new plat::SpeedButton(QString::fromLatin1(e.pesquisa), QStringLiteral("..."),
                                             linha);
            auto* nome =
                new plat::DBText(QStringLiteral("txtBanco") + QLatin1String(e.edit), linha);
            nome->setDataField(ds_, QStringLiteral("BANCO_CREDITO"));
            h->addWidget(edit);
            h->addWidget(pesquisa);
            h->addWidget(nome, 1);
            bancos::poe(sub, linha);
        }
        // The name is more than a label: the look-up, the exit rule and criaDda find the edit
        // again through it.
        edit->setObjectName(QString::fromLatin1(e.edit));
        pesquisa->setObjectName(QString::fromLatin1(e.pesquisa));
        ligaBancoFornecedor(e, edit, pesquisa);
    }
    for (const auto& [nomeAba, nome] : bancos::kFavorecidos)
        if (AbaBanco* a = aba(nomeAba)) {
            a->favorecido->setObjectName(QString::fromLatin1(nome));
            a->favorecido->onExit = [this](QWidget&) { SaidaFavorecido(); };
        }
    if (AbaBanco* hsbc = aba("TabHSBC")) {
        hsbc->documento->setObjectName(QStringLiteral("DBEdit5"));
        hsbc->documento->onExit = [this](QWidget&) { SaidaFinalidadeHSBC(); };
    }
    // The account type group belongs to another part of the form, so it is looked up by name and
    // wired only if it really is a data-bound radio group.
    if (auto* conta = findChild<QWidget*>(QStringLiteral("rgTipoContaHSBC")))
        if (auto* grupo = dynamic_cast<plat::DBRadioGroup*>(conta))
            grupo->onExit = [this](QWidget&) { SaidaFinalidadeHSBC(); };
    // These run after the loop because criaDda looks up DBEdit115 by a name that the loop has just
    // assigned.
    criaBradescoDoc();
    criaDda();
    criaFilialCitiBank();
    criaTiposServico();
}

// Gives any supplier-bank edit its exit, F3 and button behaviour from its table row. The handlers
// keep a pointer to that row, so the table must outlive the form's controls.
void TF_Titulo_Pagar_Detalhe_Modalidade::ligaBancoFornecedor(const EditBancoFornecedor& e,
                                                             plat::DBEdit* edit,
                                                             plat::SpeedButton* pesquisa) {
    const EditBancoFornecedor* pe = &e;
    edit->onExit = [this, pe](QWidget&) { SaidaBancoFornecedor(*pe); };
    edit->onKeyDown = [this, pe, edit, pesquisa](QWidget&, int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F3)
            return;
        // The row decides when F3 may open the search: in every case, only while the edit is
        // enabled, or only while the button is. A refused F3 leaves the key untouched.
        const bool pode = pe->f3 == QuandoF3::Sempre ||
                          (pe->f3 == QuandoF3::EditHabilitado && edit->isEnabled()) ||
                          (pe->f3 == QuandoF3::BotaoHabilitado && pesquisa->isEnabled());
        if (!pode)
            return;
        // The key is set to zero once F3 has been used here, so that it is not acted on again.
        key = 0;
        PesquisaBancoFornecedor(*pe);
    };
    pesquisa->onClick = [this, pe](QWidget&) { PesquisaBancoFornecedor(*pe); };
}

// Searches the whole form, at any depth, and returns the first control of that name that is a
// DBEdit. Null is a normal answer, and callers must check for it.
plat::DBEdit* TF_Titulo_Pagar_Detalhe_Modalidade::edtBancoFornecedor(const QString& nome) const {
    for (QLineEdit* l : findChildren<QLineEdit*>(nome))
        if (auto* e = dynamic_cast<plat::DBEdit*>(l))
            return e;
    return nullptr;
}

// ---------------------------------------------------------------- paying bank

plat::Value TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaBanco(bool soEletronico) {
    // The search form is shared by all callers, so the query and its options are set anew before
    // each Open.
    forms::TF_PesquisaGlobal& p = *forms::F_PesquisaGlobal;
    p.Query->close();
    p.Query->sql().setText(
        QStringLiteral("SELECT /*PRG #6018 */ NOME \"Nome\", CODIGO_BANCO \"Código\" \n"
                       "FROM TALDA_FIN.BANCO WHERE \n") +
        (soEletronico ? QStringLiteral("REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL AND \n")
                      : QString()) +
        QStringLiteral("Nome Like :WordSearch"));
    // Column 2 of the query is CODIGO_BANCO, so the value returned is the bank's number and not
    // the name the user sees first.
    p.ResultField = 2;
    p.WordSearch = true;
    return p.Open();
}

// Offers only banks that take electronic payment files. A cancelled search, or a row not being
// edited, leaves the bank as it was.
void TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton6Click() {
    DBEdit2->setFocus();
    const plat::Value escolhido = PesquisaBanco(true);
    if (escolhido.isNull() || !linha().editing())
        return;
    campo("CODIGO_BANCO_MODALIDADE").setValue(escolhido);
    // The exit rule is called directly so that a bank picked from the list goes through the same
    // steps as a typed one.
    DBEdit2Exit();
}

// The supplier bank stored for this row, else the supplier's, else that of
// its entity's first active account. False in `achou` when the title is not
// found.
plat::Value TF_Titulo_Pagar_Detalhe_Modalidade::bancoFornecedorProposto(bool& achou) {
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT /*PRG #6018 */ COALESCE((SELECT M.CODIGO_BANCO_FORNECEDOR FROM "
        "TALDA_FIN.TITULO_PAGAR_MODALIDADE M WHERE M.ID_TITULO_PAGAR_MODALIDADE = "
        ":titulo_modalidade), "
        "F.CODIGO_BANCO, (SELECT C.CODIGO_BANCO FROM TALDA_FIN.CONTA_CORRENTE_ENTIDADE C "
        "WHERE C.ID_ENTIDADE = F.ID_ENTIDADE AND C.ATIVA = 1 ORDER BY C.ID_CONTA_CORRENTE_ENTIDADE "
        "LIMIT 1)) "
        "CODIGO_BANCO FROM TALDA_FIN.TITULO_PAGAR T LEFT JOIN TALDA_MAT.FORNECEDOR F "
        "ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR WHERE T.SEQUENCIAL_TITULO_PAGAR = :titulo"));
    q.paramByName(QStringLiteral("titulo")).setValue(campo("SEQUENCIAL_TITULO_PAGAR").value());
    // A row not yet saved may have a null id. That matches no stored modality, and COALESCE moves
    // on to the supplier's bank.
    q.paramByName(QStringLiteral("titulo_modalidade"))
        .setValue(campo("ID_TITULO_PAGAR_MODALIDADE").value());
    q.open();
    // The supplier is joined with LEFT JOIN, so a title without one still returns a row. Found
    // with a null bank is therefore different from not found, and the flag keeps the two apart.
    achou = !q.isEmpty();
    return achou ? q.fieldByName(QStringLiteral("CODIGO_BANCO")).value() : plat::Value();
}

// Runs when the paying bank is left. It proposes the supplier's bank, then loads the paying bank's
// name and file layout, then shows its tab; the tab comes last because an unknown bank must stop
// before it.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit2Exit() {
    plat::DataSet& row = linha();
    const plat::Field& banco = campo("CODIGO_BANCO_MODALIDADE");
    // No bank, or bank 0, is not an error: the tabs are refreshed and nothing is looked up.
    if (banco.isNull() || banco.asFloat() == 0) {
        MostraTabBanco();
        return;
    }
    if (row.editing()) {
        bool achou = false;
        const plat::Value proposto = bancoFornecedorProposto(achou);
        if (achou) {
            plat::Field& fornecedor = campo("CODIGO_BANCO_FORNECEDOR");
            // While inserting, a supplier bank already in the row wins: with 237 there and 341
            // proposed, 237 stays. Otherwise the proposal is written, and its first choice is the
            // bank stored for this very row. A read-only field is never changed.
            if (!fornecedor.readOnly() && (!inserindo() || fornecedor.isNull()))
                fornecedor.setValue(proposto);
            nomeBancoCredito();
        }
    }
    // Only banks that take electronic payment files can pay a row.
    const auto dados =
        frame::LookupRow(QStringLiteral("TALDA_FIN.BANCO"), QStringLiteral("NOME, LEIAUTE_PAGFOR"),
                         QStringLiteral("CODIGO_BANCO"),
                         QStringLiteral("REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL"), banco.value());
    // The name is written only during an edit, while the layout below is loaded even when the row
    // is just being viewed.
    if (row.editing()) {
        plat::Field& nome = campo("BANCO_MODALIDADE");
        if (dados)
            nome.setAsString(dados->byName(QStringLiteral("NOME")).asString());
        else
            nome.clear();
    }
    leiaute_pagfor = dados ? dados->byName(QStringLiteral("LEIAUTE_PAGFOR")).asString() : QString();
    // A bank that was not found and one without a payment layout are treated alike, since neither
    // can produce a payment file.
    if (leiaute_pagfor.trimmed().isEmpty()) {
        plat::messageDlg(bancos::kBancoNaoLocalizado, plat::MsgType::Error, plat::Btn::Ok);
        // All bank tabs are hidden before the abort; otherwise the previous bank's tab would stay
        // open for a bank that was refused.
        for (plat::TabSheet* aba : PageControl1->pages())
            aba->setTabVisible(false);
        throw plat::SilentAbort();
    }
    MostraTabBanco();
}

// ---------------------------------------------------------------- supplier banks

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaBancoFornecedor(const EditBancoFornecedor& e) {
    plat::DBEdit* edit = edtBancoFornecedor(QString::fromLatin1(e.edit));
    // A bank the title's favoured party fixed is not chosen again here.
    if (edit && edit->isReadOnly())
        return;
    // The search still runs if the edit cannot be found by name; only the focus is skipped.
    if (edit)
        edit->setFocus();
    // The supplier's bank only receives the money, so the search is not limited to banks that take
    // electronic files.
    const plat::Value escolhido = PesquisaBanco(false);
    if (escolhido.isNull() || !linha().editing())
        return;
    campo("CODIGO_BANCO_FORNECEDOR").setValue(escolhido);
    // A row without saidaDe applies its own exit rule after the choice. The others borrow the rule
    // of the edit they name.
    if (!e.saidaDe) {
        SaidaBancoFornecedor(e);
        return;
    }
    const plat::DBEdit* outro = edtBancoFornecedor(QString::fromLatin1(e.saidaDe));
    // The borrowed rule runs only if that other edit shows a text. The name must be one in the
    // table, because the result is dereferenced without a check.
    if (outro && !outro->text().isEmpty())
        SaidaBancoFornecedor(*EditBancoFornecedorPorNome(QString::fromLatin1(e.saidaDe)));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaBancoFornecedor(const EditBancoFornecedor& e) {
    // Such an edit does nothing on exit: no look-up, no change to the bank's name, no message.
    if (e.regra == RegraSaidaBanco::Nenhuma)
        return;
    const plat::Field& banco = campo("CODIGO_BANCO_FORNECEDOR");
    const QString texto = banco.isNull() ? QString() : banco.asString();
    // Under these two rules a failed look-up is swallowed and the exit goes on without a name;
    // under the others the exception reaches the caller.
    const bool silenciosa =
        e.regra == RegraSaidaBanco::NomeSempre || e.regra == RegraSaidaBanco::NomeSeDefinido;
    // Stays without a value when no look-up was made or when a silent one failed, which
    // DecideSaidaBanco can tell apart from a look-up that ran.
    std::optional<QString> nome;
    if (ConsultaNomeBanco(e.regra, texto)) {
        try {
            nome = frame::LookupValue(QStringLiteral("TALDA_FIN.BANCO"), QStringLiteral("NOME"),
                                      QStringLiteral("CODIGO_BANCO"), QString(), banco.value())
                       .toString();
        } catch (const std::exception&) {
            if (!silenciosa)
                throw;
        }
    }
    const DecisaoSaidaBanco d = DecideSaidaBanco(e.regra, texto, nome);
    plat::DBEdit* edit = edtBancoFornecedor(QString::fromLatin1(e.edit));
    // Slip pages take their own way out: after a message the focus returns to the edit,
    // SaidaBancoFornecedorTT still runs, and BANCO_CREDITO is not written here.
    if (e.pagina != PaginaBoleto::Nenhuma) {
        if (!d.mensagem.isEmpty()) {
            plat::messageDlg(d.mensagem, plat::MsgType::Error, plat::Btn::Ok);
            if (edit)
                edit->setFocus();
        }
        SaidaBancoFornecedorTT(boletos.at(e.pagina));
        return;
    }
    // The decision may also be neither to write nor to clear, in which case the name in the row
    // stays.
    if (linha().editing()) {
        plat::Field& credito = campo("BANCO_CREDITO");
        if (d.nome == DecisaoSaidaBanco::Nome::Escreve)
            credito.setAsString(d.texto);
        else if (d.nome == DecisaoSaidaBanco::Nome::Limpa)
            credito.clear();
    }
    // The extra DDA fields depend on this bank, so the panel is updated before a message can end
    // the exit.
    if (edit == DBEdit115)
        mostraPainelDda();
    if (d.mensagem.isEmpty())
        return;
    plat::messageDlg(d.mensagem, plat::MsgType::Error, plat::Btn::Ok);
    // The focus is set before the throw, as nothing after it would run.
    if (edit && d.voltaFoco)
        edit->setFocus();
    if (d.para)
        throw plat::SilentAbort();
}

// ---------------------------------------------------------------- favoured party

void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaFavorecido() {
    // Passing through an empty name, or one made of blanks, proposes nothing.
    if (linha().editing() && !bancos::semValor(campo("RAZAO_SOCIAL_FAVORECIDO")))
        campo("TIPO_PESSOA_FAVORECIDO").setAsString(QStringLiteral("F"));
}

// Shared by the exits of the HSBC document edit and account type group. It fills in purpose "20"
// only when none is set, so a purpose already chosen survives.
void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaFinalidadeHSBC() {
    if (linha().editing() && campo("FINALIDADE_DOC").isNull())
        campo("FINALIDADE_DOC").setAsString(QStringLiteral("20"));
}

// ---------------------------------------------------------------- Bradesco DOC

namespace bancos {

// Creates a data-bound radio group and places it below the existing content of its sub-tab. The
// pointer is returned for callers that attach handlers or switch its visibility.
plat::DBRadioGroup* escolha(const char* nome, const char* legenda, const Opcoes& opcoes,
                            plat::DataSource* ds, const char* coluna, QWidget* onde) {
    auto* g = CriaEscolha(nome, legenda, opcoes, ds, coluna, onde);
    poe(onde, g);
    return g;
}

}  // namespace bancos

// Without the DOC sub-tab none of these controls is created, which is why depoisDosPaineis tests
// rgTipoDocTed before using it.
void TF_Titulo_Pagar_Detalhe_Modalidade::criaBradescoDoc() {
    auto* doc = findChild<QWidget*>(QStringLiteral("TabSheet_doc"));
    if (!doc)
        return;
    auto* hora = new plat::Panel(QStringLiteral("pnlHoraConsultaSaldo"), doc);
    auto* h = new QHBoxLayout(hora);
    h->addWidget(new plat::Label(QStringLiteral("lblHoraConsultaSaldo"),
                                 QStringLiteral("Hora Consulta Saldo"), hora));
    edtHoraConsultaSaldo = new plat::DBEdit(QStringLiteral("edtHoraConsultaSaldo"), hora);
    edtHoraConsultaSaldo->setDataField(ds_, QStringLiteral("HORA_CONSULTA_SALDO"));
    h->addWidget(edtHoraConsultaSaldo);
    h->addStretch(1);
    bancos::poe(doc, hora);
    rgTipoDocTed = bancos::escolha("rgTipoDocTed", "Tipo DOC/TED", bancos::kTipoDocTed, ds_,
                                   "CAMPO_LIVRE", doc);
    rgFinalidadeDocTed = bancos::escolha("rgFinalidadeDocTed", "Finalidade",
                                         bancos::kFinalidadeDocTed, ds_, "FINALIDADE_DOC", doc);
    // Both purpose groups are bound to FINALIDADE_DOC and only one is shown at a time. The short
    // list starts hidden and appears when the type becomes "D".
    rgFinalidadeMesmaTitularidade =
        bancos::escolha("rgFinalidadeMesmaTitularidade", "Finalidade",
                        bancos::kFinalidadeMesmaTitularidade, ds_, "FINALIDADE_DOC", doc);
    rgFinalidadeMesmaTitularidade->setVisible(false);
    rgTipoContaDocTed = bancos::escolha("rgTipoContaDocTed", "Tipo Conta", bancos::kTipoContaDocTed,
                                        ds_, "TIPO_CONTA", doc);
    rgTipoDocTed->onClick = [this](QWidget&) { rgTipoDocTedClick(); };
    rgTipoDocTed->onExit = [this](QWidget&) { rgTipoDocTedExit(); };
    rgFinalidadeDocTed->onExit = [this](QWidget&) { rgFinalidadeDocTedExit(); };
    edtHoraConsultaSaldo->onExit = [this](QWidget&) { edtHoraConsultaSaldoExit(); };
}

// Reads the stored field and not the clicked item, so depoisDosPaineis can call it to restore the
// right list for a loaded row. An empty type shows the full list.
void TF_Titulo_Pagar_Detalhe_Modalidade::rgTipoDocTedClick() {
    const bool mesma = campo("CAMPO_LIVRE").asString() == QLatin1String("D");
    rgFinalidadeDocTed->setVisible(!mesma);
    rgFinalidadeMesmaTitularidade->setVisible(mesma);
}

// Proposes purpose "1" when there is none. That code is in both lists, so it is valid whichever is
// showing.
void TF_Titulo_Pagar_Detalhe_Modalidade::rgTipoDocTedExit() {
    if (!linha().editing() || !campo("FINALIDADE_DOC").isNull())
        return;
    campo("FINALIDADE_DOC").setAsString(QStringLiteral("1"));
    // isHidden() reports the group's own switch. isVisible() would also be false while a parent
    // tab is hidden, and would then pick the wrong list.
    if (!rgFinalidadeMesmaTitularidade->isHidden())
        rgFinalidadeMesmaTitularidade->setFocus();
    else
        rgFinalidadeDocTed->setFocus();
}

// A one-digit type comes from the account-credit sub-tab's choice.
void TF_Titulo_Pagar_Detalhe_Modalidade::rgFinalidadeDocTedExit() {
    // By length, a stored "1" is replaced with "01", while "11" has two characters and is kept. An
    // empty type also becomes "01".
    const plat::Field& conta = campo("TIPO_CONTA");
    if (!linha().editing() || (!conta.isNull() && conta.asString().trimmed().size() > 1))
        return;
    campo("TIPO_CONTA").setAsString(QStringLiteral("01"));
    rgTipoContaDocTed->setFocus();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::edtHoraConsultaSaldoExit() {
    // CAMPO_LIVRE is also bound to a free text on the DDA sub-tab, so anything other than "C" or
    // "D" is not a DOC/TED type and is replaced by "C".
    const QString tipo = campo("CAMPO_LIVRE").asString();
    if (linha().editing() && tipo != QLatin1String("C") && tipo != QLatin1String("D"))
        campo("CAMPO_LIVRE").setAsString(QStringLiteral("C"));
    rgTipoDocTed->setFocus();
}

// ---------------------------------------------------------------- Bradesco DDA

void TF_Titulo_Pagar_Detalhe_Modalidade::criaDda() {
    // The pointers below, Panel14 among them, are set only when the DDA sub-tab exists.
    auto* dda = findChild<QWidget*>(QStringLiteral("TabDDA"));
    if (!dda)
        return;
    // The edit was built and named by criaBancosFornecedor. It is kept so that
    // SaidaBancoFornecedor can recognise this one edit and refresh the panel.
    DBEdit115 = edtBancoFornecedor(QStringLiteral("DBEdit115"));
    cxDBRadioGroup10 = bancos::escolha("cxDBRadioGroup10", "Tipo de Conta", bancos::kTipoContaDda,
                                       ds_, "TIPO_CONTA", dda);
    cxDBRadioGroup18 = bancos::escolha("cxDBRadioGroup18", "Tipo de Documento",
                                       bancos::kDocumentoDda, ds_, "TIPO_DOCUMENTO", dda);
    cxDBRadioGroup10->onExit = [this](QWidget&) { cxDBRadioGroup10Exit(); };
    Panel14 = new plat::Panel(QStringLiteral("Panel14"), dda);
    auto* g = new QGridLayout(Panel14);
    // Each pair gives a column and its caption, and the column name also forms the names of the
    // label and the edit; for MOEDA they are lblDdaMoeda in pattern, spelled lblDdaMOEDA and
    // dbeDdaMOEDA.
    const std::pair<const char*, const char*> campos[] = {
        {"MOEDA", "Moeda"},
        {"CAMPO_LIVRE", "Campo Livre"},
        {"DIGITO_CODIGO_BARRA", "Dígito Cód. Barras"},
        {"RECONHECIMENTO_DIVIDA", "Reconhecimento Dívida"},
        {"CODIGO_MOTIVO_ALEGACAO", "Motivo Alegação"},
    };
    // The grid row of the next pair. Inside this method the name hides the form's linha(), so the
    // data row cannot be reached through it here.
    int linha = 0;
    for (const auto& [coluna, rotulo] : campos) {
        g->addWidget(new plat::Label(QStringLiteral("lblDda") + QLatin1String(coluna),
                                     QString::fromUtf8(rotulo), Panel14),
                     linha, 0);
        auto* e = new plat::DBEdit(QStringLiteral("dbeDda") + QLatin1String(coluna), Panel14);
        e->setDataField(ds_, QString::fromLatin1(coluna));
        g->addWidget(e, linha++, 1);
    }
    // Hidden until mostraPainelDda finds a bank that needs these fields.
    Panel14->setVisible(false);
    bancos::poe(dda, Panel14);
}

// The panel shows only for a real bank other than 237: null, 0 and 237 hide it, while 341 shows
// it.
void TF_Titulo_Pagar_Detalhe_Modalidade::mostraPainelDda() {
    const plat::Field& banco = campo("CODIGO_BANCO_FORNECEDOR");
    Panel14->setVisible(!banco.isNull() && banco.asFloat() != 0 && banco.asFloat() != 237);
}

// Proposes document type "01" when none is set and moves on to that group. If the group is hidden
// or the row is not being edited, the focus is left alone.
void TF_Titulo_Pagar_Detalhe_Modalidade::cxDBRadioGroup10Exit() {
    if (cxDBRadioGroup18->isHidden() || !linha().editing())
        return;
    if (campo("TIPO_DOCUMENTO").isNull())
        campo("TIPO_DOCUMENTO").setAsString(QStringLiteral("01"));
    cxDBRadioGroup18->setFocus();
}

// ---------------------------------------------------------------- Citibank branch

void TF_Titulo_Pagar_Detalhe_Modalidade::criaFilialCitiBank() {
    // The branch edit, its search button and the name label exist only if the Citibank credit
    // sub-tab does.
    auto* credito = findChild<QWidget*>(QStringLiteral("TabCreditoCCCtb"));
    if (!credito)
        return;
    pnlFilialCCCtb = new plat::Panel(QStringLiteral("pnlFilialCCCtb"), credito);
    auto* h = new QHBoxLayout(pnlFilialCCCtb);
    h->addWidget(
        new plat::Label(QStringLiteral("lblFilialCtb"), QStringLiteral("Filial"), pnlFilialCCCtb));
    dbeFilialCitiBank = new plat::DBEdit(QStringLiteral("dbeFilialCitiBank"), pnlFilialCCCtb);
    dbeFilialCitiBank->setDataField(ds_, QStringLiteral("CODIGO_FILIAL"));
    psqFilialCitiBank = new plat::SpeedButton(QStringLiteral("psqFilialCitiBank"),
                                              QStringLiteral("..."), pnlFilialCCCtb);
    // Starts empty; dbeFilialCitiBankExit fills it with the branch's name.
    lblFilialCitiBank =
        new plat::Label(QStringLiteral("lblFilialCitiBank"), QString(), pnlFilialCCCtb);
    h->addWidget(dbeFilialCitiBank);
    h->addWidget(psqFilialCitiBank);
    h->addWidget(lblFilialCitiBank, 1);
    bancos::poe(credito, pnlFilialCCCtb);
    dbeFilialCitiBank->onExit = [this](QWidget&) { dbeFilialCitiBankExit(); };
    psqFilialCitiBank->onClick = [this](QWidget&) { psqFilialCitiBankClick(); };
    // F3 opens the same search as the button, and the key is set to zero so that it is not acted
    // on twice.
    dbeFilialCitiBank->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) {
            key = 0;
            psqFilialCitiBankClick();
        }
    };
}

void TF_Titulo_Pagar_Detalhe_Modalidade::psqFilialCitiBankClick() {
    forms::TF_PesquisaGlobal& p = *forms::F_PesquisaGlobal;
    p.Query->close();
    // A query already held in SQL_FilialCitiBank takes precedence over the default list. The exit
    // below makes the same choice, so searching and checking use one list.
    p.Query->sql().setText(SQL_FilialCitiBank.isEmpty() ? SqlFilialCitiBank() : SQL_FilialCitiBank);
    // Here the first column is the code, and the word search that PesquisaBanco turns on must be
    // turned off because the form is shared.
    p.ResultField = 1;
    p.WordSearch = false;
    const plat::Value escolhido = p.Open();
    if (escolhido.isNull() || !linha().editing())
        return;
    campo("CODIGO_FILIAL").setAsString(escolhido.toString());
    // Writing the field does not raise the edit's exit, so it is called to bring the label up to
    // date.
    dbeFilialCitiBankExit();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::dbeFilialCitiBankExit() {
    plat::DataSet& row = linha();
    // With no open data set, no current row or no branch code there is nothing to name, and the
    // label is emptied so that it does not keep another row's branch.
    if (!row.active() || (row.isEmpty() && !row.editing()) ||
        bancos::semValor(campo("CODIGO_FILIAL"))) {
        lblFilialCitiBank->setText(QString());
        return;
    }
    plat::Query q;
    // The list query is wrapped as a subquery and filtered by code. Any query used here must
    // therefore name its columns "Código" and "Filial" exactly, as the quoted name is
    // case-sensitive.
    q.sql().setText(QStringLiteral("select /*PRG #6018 */ * from (") +
                    (SQL_FilialCitiBank.isEmpty() ? SqlFilialCitiBank() : SQL_FilialCitiBank) +
                    QStringLiteral(") filiais where \"Código\" = :codigo_filial"));
    // The code is bound as text, the way psqFilialCitiBankClick stores it.
    q.paramByName(QStringLiteral("codigo_filial"))
        .setValue(plat::Value(campo("CODIGO_FILIAL").asString()));
    q.open();
    // An unknown code gives no message; the empty label is the only sign that no branch matches.
    lblFilialCitiBank->setText(q.isEmpty() ? QString()
                                           : q.fieldByName(QStringLiteral("Filial")).asString());
}

// ---------------------------------------------------------------- service types

void TF_Titulo_Pagar_Detalhe_Modalidade::criaTiposServico() {
    // The existing purpose group is moved into a panel of its own. It is taken out of the tab's
    // layout first, then the panel's layout adopts it, and the panel goes to the end of the tab.
    if (auto* servico = findChild<QWidget*>(QStringLiteral("rgFinalidadeBB"))) {
        QWidget* aba = servico->parentWidget();
        pnlTipoServPagBB = new plat::Panel(QStringLiteral("pnlTipoServPagBB"), aba);
        if (aba->layout())
            aba->layout()->removeWidget(servico);
        (new QHBoxLayout(pnlTipoServPagBB))->addWidget(servico);
        bancos::poe(aba, pnlTipoServPagBB);
    }
    // Two lists serve four slip sub-tabs: BB and Real share one, Itau and Bradesco the other. All
    // of them write FINALIDADE_DOC.
    const std::tuple<const char*, const char*, const Opcoes*> grupos[] = {
        {"TabDupBancariaBB", "rgTipoServicoDupBB", &bancos::kServicoDupBB},
        {"TabDupBancariaReal", "rgTipoServicoDupReal", &bancos::kServicoDupBB},
        {"TabDupBancariaItau", "rgTipoServicoDupItau", &bancos::kServicoDupItau},
        {"TabDupBancariaBradesco", "rgTipoServicoDupBradesco", &bancos::kServicoDupItau},
    };
    // A sub-tab the form does not have is skipped. The groups need no handlers, so their pointers
    // are not kept.
    for (const auto& [pagina, nome, opcoes] : grupos)
        if (auto* onde = findChild<QWidget*>(QString::fromLatin1(pagina)))
            bancos::escolha(nome, "Tipo de Serviço", *opcoes, ds_, "FINALIDADE_DOC", onde);
    const auto sicoob = boletos.find(PaginaBoleto::Sicoob);
    if (sicoob == boletos.end())
        return;
    DBEdit184 = new plat::DBEdit(QStringLiteral("DBEdit184"), sicoob->second.grupo);
    // Unlike the other edits built here, this one is bound to DS_Grid and not to the modality row,
    // so it shows VALOR_CAMPO of that source's current record.
    DBEdit184->setDataField(&DS_Grid, QStringLiteral("VALOR_CAMPO"));
    DBEdit184->onExit = [this](QWidget&) { SetaValorCampoBoleto(false); };
    auto* g = static_cast<QGridLayout*>(sicoob->second.grupo->layout());
    g->addWidget(DBEdit184, g->rowCount(), 0, 1, 4);
}

// What follows the panels of a code: the Citibank branch's name and the
// Bradesco DOC purposes of the stored DOC/TED type.
void TF_Titulo_Pagar_Detalhe_Modalidade::depoisDosPaineis() {
    const plat::Field& banco = campo("CODIGO_BANCO_MODALIDADE");
    if (banco.isNull())
        return;
    const int codigo = int(banco.asInteger());
    plat::TabSheet* credito = subAba(TabCitibank, QStringLiteral("TabCreditoCCCtb"));
    // The branch's name is fetched only while its sub-tab is on show, which saves a query for the
    // other Citibank codes.
    if (codigo == 745 && credito && credito->tabVisible())
        dbeFilialCitiBankExit();
    // rgTipoDocTed is null when the DOC sub-tab was not found. Otherwise the stored type decides
    // which purpose list opens, as if it had been clicked.
    if (codigo == 237 && rgTipoDocTed)
        rgTipoDocTedClick();
}

}  // namespace payment
