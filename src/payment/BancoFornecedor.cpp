/*
 * Holds the table of supplier-bank edits and the rules for leaving one of them. A caller finds the
 * edit's row by name, asks ConsultaNomeBanco whether the typed code calls for a look-up, and
 * passes the result to DecideSaidaBanco. The decision comes back as plain data: what to do with
 * the name, which message to show, whether to return the focus or stop. Nothing here touches a
 * widget or the database, so the caller has to carry the decision out.
 */
#include "payment/BancoFornecedor.h"

namespace payment {

namespace {

using RegraB = RegraSaidaBanco;
using QuandoB = QuandoF3;
using PaginaB = PaginaBoleto;

// Builds a row for an account-credit tab. The braces fill the struct by position, so reordering
// its first six fields would silently shift the text arguments; `aba` lies further down and is set
// by name. Label, type edit and registry button stay null.
EditBancoFornecedor editCredito(int banco, const char* subAba, const char* edit,
                                const char* pesquisa, RegraB regra, const char* aba,
                                QuandoB f3 = QuandoB::Sempre) {
    EditBancoFornecedor e{banco, subAba, edit, pesquisa, regra, f3};
    e.aba = aba;
    return e;
}

// Builds a row for a slip tab, which also has a label, a bar-code type edit and a registry button.
// `aba` stays null here, while `pagina` says which slip page the edit belongs to.
EditBancoFornecedor editBoleto(int banco, const char* subAba, const char* edit,
                               const char* pesquisa, RegraB regra, QuandoB f3, const char* rotulo,
                               const char* tipo, const char* cadastro, PaginaB pagina) {
    EditBancoFornecedor e{banco, subAba, edit, pesquisa, regra, f3, rotulo, tipo, cadastro};
    e.pagina = pagina;
    return e;
}

// The paying bank does not identify a row: 237 has rows for two sets of tabs, and most banks have
// a credit row and a slip row. The edit name is the key and must stay unique, because the search
// by name stops at the first match.
std::vector<EditBancoFornecedor> montaEditsBanco() {
    const QuandoB h = QuandoB::EditHabilitado;
    // DBEdit26 has no exit rule of its own; its look-up runs the exit of DBEdit19 instead. Rows
    // written out in braces, like that one, have neither `aba` nor a slip page.
    std::vector<EditBancoFornecedor> t = {
        editCredito(237, "TabSheet_cc", "DBEdit19", "SpeedButton2", RegraB::NomeSempre,
                    "TabBradesco"),
        {237, "TabSheet_doc", "DBEdit26", "SpeedButton3", RegraB::Nenhuma, QuandoB::Sempre, nullptr,
         nullptr, nullptr, "DBEdit19"},
        editBoleto(237, "TabSheet_terceiro", "edBanco", "B_Banco_Pagfor", RegraB::Boleto,
                   QuandoB::Sempre, "lbbanco", "dbtTipoCodBar", "SpeedButton5",
                   PaginaB::BradescoPagFor),
        {237, "TabDDA", "DBEdit115", "SpeedButton4", RegraB::NomeSempre, QuandoB::Sempre},
        editCredito(399, "TabCreditoHSBC", "DBEdit6", "SpeedButton8", RegraB::NomeSeDefinido,
                    "TabHSBC"),
        editBoleto(399, "TabLiquidacaoHSBC", "DBEdit13", "SpeedButton10", RegraB::Boleto,
                   QuandoB::Sempre, "Label21", "dbtTipoCodBarHSBC", "SpeedButton11", PaginaB::HSBC),
        editBoleto(1, "TabDupBancariaBB", "dbtCodBancoFornBB", "psqBancoBB", RegraB::Boleto, h,
                   "lblBancoForn", "dbtTipoCodBarBB", "cadBanco", PaginaB::BancoDoBrasil),
        editCredito(356, "TabCreditoCCReal", "dbeCodBancoFornReal", "psqBancoReal1",
                    RegraB::NomeOuLimpa, "TabReal", QuandoB::BotaoHabilitado),
        editBoleto(356, "TabDupBancariaReal", "dbtCodBancoFornReal", "psqBancoReal", RegraB::Boleto,
                   h, "lblBancoFornReal", "dbtTipoCodBarReal", "SpeedButton15", PaginaB::Real),
        editCredito(409, "TabCreditoCCUnb", "dbeCodBancoFornUnb", "psqBancoUnb1",
                    RegraB::NomeOuLimpa, "TabUnibanco"),
        editBoleto(409, "TabDupBancariaUnb", "dbtCodBancoFornUnb", "psqBancoUnb", RegraB::Boleto, h,
                   "lblBancoFornUnb", "dbtTipoCodBarUnb", "SpeedButton17", PaginaB::Unibanco),
        editCredito(745, "TabCreditoCCCtb", "dbeCodBancoFornCtb", "psqBancoCtb1",
                    RegraB::NomeOuLimpa, "TabCitibank"),
        editBoleto(745, "TabDupBancariaCtb", "dbtCodBancoFornCtb", "psqBancoCtb", RegraB::Boleto, h,
                   "lblBancoFornCtb", "dbtTipoCodBarCtb", "SpeedButton19", PaginaB::Citibank),
        editCredito(341, "TabCreditoCCItau", "dbeCodBancoFornItau", "psqBancoItau1",
                    RegraB::NomeOuLimpa, "TabItau"),
        editBoleto(341, "TabDupBancariaItau", "dbtCodBancoFornItau", "psqBancoItau", RegraB::Boleto,
                   h, "lblBancoFornItau", "dbtTipoCodBarItau", "SpeedButton21", PaginaB::Itau),
        editCredito(33, "TabCreditoCCSantander", "dbeCodBancoFornSantander", "psqBancoSantander1",
                    RegraB::NomeOuLimpa, "TabSantander"),
        editBoleto(33, "TabDupBancariaSantander", "dbtCodBancoFornSantander", "psqBancoSantander",
                   RegraB::Boleto, h, "lblBancoFornSantander", "dbtTipoCodBarSantander",
                   "SpeedButton14", PaginaB::Santander),
        editCredito(237, "TabCreditoCCBradesco", "dbeCodBancoFornBradesco", "psqBancoBradesco",
                    RegraB::NomeAvisa, "TabBradescoCNAB240"),
        editBoleto(237, "TabDupBancariaBradesco", "dbtCodBancoFornBradesco", "psqBancoBradesco1",
                   RegraB::BoletoAvisa, h, "lblBancoFornBradesco", "dbtTipoCodBarBradesco",
                   "SpeedButton25", PaginaB::BradescoCnab240),
        editCredito(756, "TbSCreditoCCSicoob", "DBEdit156", "SpeedButton29", RegraB::Estrita,
                    "TbSSicoob"),
        editBoleto(756, "TbSDupBancariaSicoob", "DBEdtCodBancoFornSicoob", "SpBBancoFornSicoob",
                   RegraB::Boleto, QuandoB::Sempre, "LblBancoFornSicoob", "DBEdTipoCodBarSicoob",
                   "SpeedButton31", PaginaB::Sicoob),
        editCredito(637, "tabSofisaContaCorrente", "edtSofisaBancoFornecedor",
                    "btnSofisaBancoFornecedor", RegraB::Estrita, "tabSofisa"),
        editCredito(41, "tabBanrisulContaCorrente", "edtBanrisulBancoFornecedor",
                    "btnBanrisulBancoFornecedor", RegraB::Estrita, "tabBanrisul"),
        editCredito(422, "tabSafraContaCorrente", "edtSafraBancoFornecedor",
                    "btnSafraBancoFornecedor", RegraB::Estrita, "tabSafra"),
        editBoleto(637, "tabSofisaTT", "edtSofisaBancoFornecedorTT", "btnSofisaBancoTT",
                   RegraB::Boleto, QuandoB::Sempre, "LblBancoFornSofisa", "edtSofisaTipoCodBarraTT",
                   "SpeedButton36", PaginaB::Sofisa),
        editBoleto(41, "tabBanrisulTT", "edtBanrisulBancoFornecedorTT", "btnBanrisulBancoTT",
                   RegraB::Boleto, QuandoB::Sempre, "LblBancoFornBanrisul",
                   "edtBanrisulTipoCodBarraTT", "SpeedButton35", PaginaB::Banrisul),
        editBoleto(422, "tabSafraTitulo", "edtSafraBancoFornecedorTT", "btnSafraBancoTT",
                   RegraB::Boleto, QuandoB::Sempre, "LblBancoFornSafra", "edtSafraTipoCodBarraTT",
                   "btnCadastraBancoSafra", PaginaB::Safra),
    };
    return t;
}

// Text that is not a number converts to 0, so "abc" counts as no bank just as "0" and "000" do.
bool bancoVazioOuZero(const QString& banco) {
    const QString b = banco.trimmed();
    return b.isEmpty() || b.toDouble() == 0;
}

}  // namespace

// Built on the first call and kept until the program ends, so references and pointers into it stay
// valid.
const std::vector<EditBancoFornecedor>& EditsBancoFornecedor() {
    static const std::vector<EditBancoFornecedor> tabela = montaEditsBanco();
    return tabela;
}

// The comparison is exact, including case. The result points into the shared table and must not be
// deleted; it is null for an edit that has no row.
const EditBancoFornecedor* EditBancoFornecedorPorNome(const QString& edit) {
    for (const EditBancoFornecedor& e : EditsBancoFornecedor())
        if (QLatin1String(e.edit) == edit)
            return &e;
    return nullptr;
}

// Saves a query when the rule would not use its answer. A blank code is not looked up under any
// rule, though DecideSaidaBanco may still clear or empty the name for it.
bool ConsultaNomeBanco(RegraSaidaBanco regra, const QString& banco) {
    if (regra == RegraB::Nenhuma)
        return false;
    // "0" is skipped under this rule, while the remaining rules that look up a name do so for "0"
    // like any other code.
    if (regra == RegraB::NomeSeDefinido)
        return !bancoVazioOuZero(banco);
    return !banco.trimmed().isEmpty();
}

// Starts from a decision that changes nothing, and each rule fills in what it needs. For example,
// Estrita with "999" and an empty name gives Limpa, the not-located message and `para`.
DecisaoSaidaBanco DecideSaidaBanco(RegraSaidaBanco regra, const QString& banco,
                                   const std::optional<QString>& nome) {
    using N = DecisaoSaidaBanco::Nome;
    DecisaoSaidaBanco d;
    const bool vazio = banco.trimmed().isEmpty();
    // This merges a failed look-up with an unknown bank. NomeSempre and NomeSeDefinido keep them
    // apart by testing `nome` itself; the other rules treat both as not found.
    const QString achado = nome.value_or(QString());
    const auto escreve = [&] {
        d.nome = N::Escreve;
        d.texto = achado;
    };
    switch (regra) {
        case RegraB::Nenhuma:
            break;
        case RegraB::NomeSeDefinido:
            // Leaves the name alone for a blank or zero code. Any other code goes on as in
            // NomeSempre, so the blank branch below serves NomeSempre alone.
            if (bancoVazioOuZero(banco))
                break;
            [[fallthrough]];
        // A blank code writes an empty text here, whereas the next two rules ask for Limpa. A
        // look-up that succeeded but found no bank also writes an empty text.
        case RegraB::NomeSempre:
            // A look-up that failed leaves the name as it was.
            if (vazio)
                d.nome = N::Escreve;
            else if (nome)
                escreve();
            break;
        case RegraB::NomeOuLimpa:
        case RegraB::NomeAvisa:
            if (vazio) {
                d.nome = N::Limpa;
                break;
            }
            // An unknown bank overwrites the old name with an empty text, so the name of the
            // previous code does not linger. NomeAvisa adds the message and sends the focus back.
            escreve();
            if (regra == RegraB::NomeAvisa && achado.isEmpty()) {
                d.mensagem = kBancoNaoEncontrado;
                d.voltaFoco = true;
            }
            break;
        // A blank code passes and leaves the name as it was. An unknown one clears the name and
        // sets `para`, which ends the exit rather than returning the focus.
        case RegraB::Estrita:
            if (vazio)
                break;
            if (achado.isEmpty()) {
                d.nome = N::Limpa;
                d.mensagem = kBancoFornecedorNaoLocalizado;
                d.para = true;
                break;
            }
            escreve();
            break;
        // The label is written in every case, so a blank code empties it. BoletoAvisa warns just
        // when something was typed, since a blank is not an unknown bank.
        case RegraB::Boleto:
        case RegraB::BoletoAvisa:
            escreve();
            if (regra == RegraB::BoletoAvisa && !vazio && achado.isEmpty()) {
                d.mensagem = kBancoNaoEncontrado;
                d.voltaFoco = true;
            }
            break;
    }
    return d;
}

}  // namespace payment
