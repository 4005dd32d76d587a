/*
 * Holds the payment modalities of each paying bank as tables and applies a chosen item to the
 * payment row. One builder per list describes its items and the column effects they cause;
 * ListasModalidade keeps the built lists and ListaDoBanco picks one. AplicaItem then runs the
 * list's own effects, the modality code, the item's effects and the last INSS clearing, in that
 * order. Effects write to the same row one after another, so a later one wins over an earlier one
 * on the same column.
 */
#include "payment/CodigosModalidade.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "ui/Dialogs.h"

namespace payment {

namespace {

// Writes the value in any row state, so choosing the item again while editing a stored row
// overwrites what the column held.
Efeito poe(const char* coluna, const char* valor) {
    return {coluna, valor, Quando::Sempre};
}
// Writes only while the row is being inserted. It suits defaults: a stored row opened for edit
// keeps its own value.
Efeito inserindo(const char* coluna, const char* valor) {
    return {coluna, valor, Quando::Inserindo};
}
// The null value is the mark by which aplica clears the column instead of writing to it.
Efeito limpa(const char* coluna) {
    return {coluna, nullptr, Quando::Sempre};
}
// The second argument is not the value to write but the name of the supplier column, which aplica
// hands to the supplier callback.
Efeito doFornecedor(const char* coluna, const char* deFornecedor) {
    return {coluna, deFornecedor, Quando::SeVazioFornecedor};
}

using Efeitos = std::vector<Efeito>;

// Keeps the left effects before the right ones, which matters when both touch a column. One
// operand must already be an Efeitos, hence the spelled-out Efeitos{...} in the tables: a bare
// braced list cannot stand beside a plus sign.
Efeitos operator+(Efeitos a, const Efeitos& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The builders copy these constants when ListasModalidade is first called. That call must not come
// from a static initialiser in another source file, where these vectors might not be constructed
// yet.
const Efeitos kInss = {limpa("CODIGO_PARAMETRO_PAG_INSS"), limpa("ID_PARAMETRO_PAGAMENTO_INSS")};
const Efeitos kContribuinte = {limpa("TIPO_CONTRIBUINTE"), limpa("ID_CONTRIBUINTE")};
const Efeitos kAgenciaConta = {
    limpa("CODIGO_AGENCIA_FORNECEDOR"), limpa("DIGITO_AGENCIA_FORNECEDOR"),
    limpa("CONTA_CORRENTE_FORNECEDOR"), limpa("DIGITO_CONTA_FORNECEDOR")};
// Unlike kAgenciaConta, this leaves the supplier's agency in place and clears just the account and
// its digit.
const Efeitos kConta = {limpa("CONTA_CORRENTE_FORNECEDOR"), limpa("DIGITO_CONTA_FORNECEDOR")};
// Must stay below kAgenciaConta: constants of one file are initialised from top to bottom, and
// this one copies the other's four effects after its own two.
const Efeitos kDadosBancarios =
    Efeitos{limpa("CODIGO_BANCO_FORNECEDOR"), limpa("BANCO_CREDITO")} + kAgenciaConta;
// Key and type are each filled from the supplier only when blank in the row, so a key already
// typed is kept.
const Efeitos kChavePixDoFornecedor = {doFornecedor("CHAVE_PIX", "CHAVE_PIX"),
                                       doFornecedor("TIPO_CHAVE", "TIPO_CHAVE")};

ListaModalidade bancoDoBrasil() {
    // Overrides the "20" of the list-level effects. Inserting with item "30", FINALIDADE_DOC first
    // becomes "20" and then "98"; when a stored row is edited, neither effect runs and the column
    // stays as it was.
    const Efeitos finalidade98 = {inserindo("FINALIDADE_DOC", "98")};
    return {1,
            false,
            "dbFormaLancamento",
            kInss + Efeitos{inserindo("TIPO_PESSOA_FAVORECIDO", "F"),
                            inserindo("FINALIDADE_DOC", "20")},
            {
                {"Crédito em Conta Corrente", "01",
                 Efeitos{poe("CODIGO_BANCO_FORNECEDOR", "1")} + kContribuinte},
                {"Crédito Administrativo", "02", kConta + kContribuinte},
                {"DOC/TED - Documento de Crédito", "03", kContribuinte},
                {"Cartão Salário", "04", Efeitos{poe("FINALIDADE_DOC", "30")} + kContribuinte},
                {"Crédito em Conta Poupança", "05", {inserindo("FINALIDADE_DOC", "20")}},
                {"OP à disposição", "10", kDadosBancarios},
                {"Liquidação de Títulos do próprio Banco", "30", finalidade98},
                {"Pagamento de Títulos de outros Bancos", "31", finalidade98},
                {"Pagamento de Contas e Tributos com Código de Barras", "11", finalidade98},
                {"Tributo - DARF Normal", "16", finalidade98},
                {"Tributo - GPS (Guia da Previdência Social)", "17", finalidade98},
                {"Tributo - DARF Simples",
                 "18",
                 {inserindo("FINALIDADE_DOC", "98"), inserindo("CODIGO_RECEITA_TRIBUTO", "6106"),
                  inserindo("VALOR_RECEITA_BRUTA_ACUMULADA", "0")}},
                {"Tributo - DARJ", "21", finalidade98},
                {"Tributo - GARE-SP ICMS", "22", finalidade98},
                {"Tributo - GARE-SP DR", "23", finalidade98},
                {"Tributo - GARE-SP ITCMD", "24", finalidade98},
            },
            false,
            true,
            true};
}

// This list has no effects of its own, so a change of item touches only what that item names. Bank
// 237 also has the list of bradescoCnab240, and the flag after the bank number tells the two apart
// in ListaDoBanco.
ListaModalidade bradescoPagFor() {
    constexpr Edicao editavel = Edicao::Editavel, leitura = Edicao::SoLeitura;
    constexpr Exibicao mostra = Exibicao::Mostra, esconde = Exibicao::Esconde;
    // DOC and both TEDs open the DOC/TED type and purpose groups.
    const ControlesItem docTed = {.finalidade = editavel};
    // Works on a copy of docTed, so the shared settings stay the same for the three items that
    // call it. Only the value and hour controls differ: DOC is editable without the hour, TED CIP
    // read-only with it, and TED STR editable with it.
    auto comDocTed = [&](Edicao valor, Exibicao hora) {
        ControlesItem c = docTed;
        c.valor = valor;
        c.hora = hora;
        return c;
    };
    return {
        237,
        false,
        "DBComboBox1",
        {},
        {
            {"Crédito Conta Corrente",
             "01",
             {limpa("INSTRUCAO"), inserindo("TIPO_DOCUMENTO", "05")},
             "TabSheet_cc",
             "Crédito em Conta Corrente",
             {.valor = editavel, .tipoDocumento = mostra, .hora = esconde}},
            {"Cheque OP - Ordem Pagamento",
             "02",
             {},
             "TabSheet_ChequeOp",
             nullptr,
             {.valor = leitura}},
            {"DOC - Documento Ordem de Crédito",
             "03",
             {},
             "TabSheet_doc",
             "DOC - Documento de Ordem de Crédito",
             comDocTed(editavel, esconde)},
            {"Crédito Conta Corrente Real Time",
             "05",
             {},
             "TabSheet_cc",
             "Crédito em Conta Corrente Real Time",
             {.valor = editavel, .tipoDocumento = esconde, .hora = mostra}},
            {"TED CIP",
             "07",
             {inserindo("CAMPO_LIVRE", "C")},
             "TabSheet_doc",
             "TED CIP",
             comDocTed(leitura, mostra)},
            {"TED STR", "08", {}, "TabSheet_doc", "TED STR", comDocTed(editavel, mostra)},
            {"Título de Terceiro (Boleto Bancário)",
             "31",
             {},
             "TabSheet_terceiro",
             nullptr,
             {.valor = leitura}},
            {"Rastreamento de Titulo (DDA)", "30", {}, "TabDDA", "Rastreamento de Titulos (DDA)"},
        },
        false,
        false};
}

ListaModalidade hsbc() {
    constexpr Edicao editavel = Edicao::Editavel, leitura = Edicao::SoLeitura;
    // Fills the bank only when it is null, so a bank already chosen survives. Item "31" does the
    // reverse with Quando::SeIgual. With a null bank, picking "30" writes "399" and then picking
    // "31" clears it again; a "341" would pass through both untouched.
    const Efeito padrao{"CODIGO_BANCO_FORNECEDOR", "399", Quando::SeNulo};
    const char* geral = "TabCreditoHSBC";
    const char* liquidacao = "TabLiquidacaoHSBC";
    // The general page's items hide the INSS code but for the federal taxes.
    auto geralCom = [](Edicao valor, Edicao agencia, Edicao conta) {
        // The three arguments are what varies between the general items. Members not named here
        // keep the defaults of ControlesItem, so a control added to that struct needs its own
        // entry here if these items are to change it.
        return ControlesItem{.valor = valor,
                             .agencia = agencia,
                             .conta = conta,
                             .finalidade = Edicao::Editavel,
                             .inss = Exibicao::Esconde};
    };
    // The savings item hides the PAGFOR document-type group, the one such group.
    ControlesItem poupanca = geralCom(editavel, leitura, editavel);
    poupanca.tipoDocumento = Exibicao::Esconde;
    // The last item has a null code and no effects: choosing it leaves MODALIDADE_PAGAMENTO as it
    // was. Items "34", "30" and "31" force FINALIDADE_DOC in any row state, so they also overwrite
    // it on a stored row.
    return {
        399,
        false,
        "DBComboBox2",
        {},
        {
            {"Crédito Conta Corrente", "01", Efeitos{inserindo("TIPO_CONTA", "1"), padrao} + kInss,
             geral, "Crédito em Conta Corrente", geralCom(editavel, editavel, editavel)},
            {"Crédito Administrativo", "02", Efeitos{padrao} + kInss, geral,
             "Crédito Administrativo", geralCom(Edicao::Igual, editavel, leitura)},
            {"DOC - Documento de Crédito", "03", kInss, geral,
             "DOC - Documento de Ordem de Crédito", geralCom(editavel, editavel, editavel)},
            {"Crédito em Conta Poupança", "05", Efeitos{poe("TIPO_CONTA", "2"), padrao} + kInss,
             geral, "Crédito em Conta Poupança", poupanca},
            {"Emissão de Cheque Salário", "07", Efeitos{padrao} + kInss, geral,
             "Emissão de Cheque Salário", geralCom(Edicao::Igual, leitura, leitura)},
            {"Arrecadação de Tributos Federais",
             "34",
             {poe("FINALIDADE_DOC", "95"), padrao},
             geral,
             "Arrecadação de Tributos Federeais",
             {.agencia = leitura,
              .conta = leitura,
              .finalidade = leitura,
              .inss = Exibicao::Mostra}},
            {"Liquidação de Títulos em Carteira de Cobrança no HSBC",
             "30",
             {poe("TIPO_CONTA", "1"), poe("FINALIDADE_DOC", "1"), padrao},
             liquidacao,
             "Liquidação de Títulos em Carteira de Cobrança no HSBC"},
            {"Liquidação de Títulos em Carteira em outros Bancos",
             "31",
             {{"CODIGO_BANCO_FORNECEDOR", "399", Quando::SeIgual},
              poe("TIPO_CONTA", "1"),
              poe("FINALIDADE_DOC", "1")},
             liquidacao,
             "Liquidação de Títulos em Carteira de Cobrança em outros Bancos"},
            {" ", nullptr, {}},
        },
        false,
        false};
}

ListaModalidade real() {
    // Replaces, on insert, the "20" that the list-level effects have just written. Items "26" and
    // "27" write the same "22" with poe instead, and so change stored rows too.
    const Efeitos tributo = {inserindo("FINALIDADE_DOC", "22")};
    // The tax items name no favoured party.
    const Efeitos semFavorecido = {limpa("RAZAO_SOCIAL_FAVORECIDO"),
                                   limpa("TIPO_PESSOA_FAVORECIDO")};
    // Forces the paying bank itself as the supplier's bank, whatever the row held, because poe has
    // no condition.
    const Efeitos banco356 = {poe("CODIGO_BANCO_FORNECEDOR", "356")};
    // On insert the list first sets TIPO_PESSOA_FAVORECIDO to "F", and the items with
    // semFavorecido then clear it; the reverse order would leave the "F" behind. Item "11" carries
    // two opposite conditions on PAGAMENTO_FGTS, so at most one writes: "22" with FGTS, "98"
    // without. That column must therefore be set before the item is applied.
    return {
        356,
        false,
        "dbFormaLancamentoReal",
        kInss + Efeitos{inserindo("TIPO_PESSOA_FAVORECIDO", "F"),
                        inserindo("TIPO_CONTRIBUINTE", "2"), inserindo("FINALIDADE_DOC", "20")},
        {
            {"Crédito em Conta Corrente", "01", banco356 + kContribuinte},
            {"Cheque Pagamento / Administrativo", "02", kConta + kContribuinte},
            {"DOC / TED", "03", kContribuinte},
            {"Recibo (OP à Disposição)", "10", banco356 + kConta + kContribuinte},
            {"Pagamento de Contas e Tributos com Código de Barras",
             "11",
             {{"FINALIDADE_DOC", "22", Quando::InserindoComFgts},
              {"FINALIDADE_DOC", "98", Quando::InserindoSemFgts}}},
            {"Tributo - DARF Normal", "16", tributo + semFavorecido},
            {"Tributo - GPS (Guia da Previdência Social)", "17", tributo + semFavorecido},
            {"Tributo - DARF Simples", "18",
             Efeitos{inserindo("FINALIDADE_DOC", "22"), inserindo("CODIGO_RECEITA_TRIBUTO", "6106"),
                     inserindo("VALOR_RECEITA_BRUTA_ACUMULADA", "0")} +
                 semFavorecido},
            {"Pagamento com Autenticação", "20", semFavorecido},
            {"Tributo - GARE SP ICMS", "22", tributo + semFavorecido},
            {"Tributo - GARE SP DR", "23", tributo + semFavorecido},
            {"Tributo - GARE SP ITCMD", "24", tributo + semFavorecido},
            {"Tributo - IPVA SP", "25", tributo + semFavorecido},
            {"Tributo - Licenciamento SP", "26",
             Efeitos{poe("FINALIDADE_DOC", "22")} + semFavorecido},
            {"Tributo - DPVAT SP", "27",
             Efeitos{poe("FINALIDADE_DOC", "22"), poe("NUMERO_PARCELA_NOTIFICACAO", "5")} +
                 semFavorecido},
            {"Liquidação de Títulos do Próprio Banco", "30", {poe("FINALIDADE_DOC", "98")}},
            {"Pagamento de Títulos de Outros Bancos", "31",
             Efeitos{poe("FINALIDADE_DOC", "98")} + kContribuinte},
            {"TED - Outra Titularidade", "41", kContribuinte},
            {"TED - Mesma Titularidade", "43", kContribuinte},
        }};
}

ListaModalidade unibanco() {
    // The tax items set the contributor type that the other items clear through kContribuinte.
    // Both values are written in any row state.
    const Efeitos tributo = {poe("TIPO_CONTRIBUINTE", "1"), poe("FINALIDADE_DOC", "6")};
    const Efeitos banco409 = {poe("CODIGO_BANCO_FORNECEDOR", "409")};
    // Codes have meaning only together with their bank: "05" is DARF Simples here but savings
    // credit in several other lists. Item "03" clears FINALIDADE_DOC outright, while "01", "02"
    // and "04" give it a value on insert alone.
    return {409,
            false,
            "dbFormaLancamentoUnb",
            kInss + Efeitos{inserindo("TIPO_PESSOA_FAVORECIDO", "F"),
                            inserindo("CODIGO_COMPENSACAO", "5")},
            {
                {"Crédito em Conta Corrente de Outros Bancos (DOC / TED)", "01",
                 Efeitos{inserindo("FINALIDADE_DOC", "2")} + kContribuinte},
                {"Crédito em Conta Corrente do Unibanco", "02",
                 Efeitos{inserindo("FINALIDADE_DOC", "2"), inserindo("CODIGO_COMPENSACAO", "5")} +
                     banco409 + kContribuinte},
                {"OCT (Ordem de Créd. por Teleprocessamento)/Cobrança Especial", "03",
                 Efeitos{limpa("FINALIDADE_DOC")} + banco409 + kContribuinte},
                {"Ordem Pagamento/Cheque Administrativo", "04",
                 banco409 + Efeitos{inserindo("FINALIDADE_DOC", "7")} + kContribuinte},
                {"Liquidação de Títulos do Próprio Banco", "30", kContribuinte},
                {"Pagamento de Títulos de Outros Bancos", "31",
                 Efeitos{poe("FINALIDADE_DOC", "9")} + kContribuinte},
                {"Tributo - DARF Simples", "05",
                 tributo + Efeitos{inserindo("CODIGO_RECEITA_TRIBUTO", "6106")}},
                {"Tributo - DARF Normal", "06", tributo},
                {"Tributo - GPS (Guia da Previdência Social)", "07", tributo},
            }};
}

ListaModalidade citibank() {
    // A branch left from an earlier choice of "073" is removed when the user moves to another item
    // of this list.
    const Efeitos semFilial = {limpa("CODIGO_FILIAL")};
    // FINALIDADE_DOC and CODIGO_COMPENSACAO are cleared before the item in any row state, so
    // values left by another bank's list do not stay. The codes have three digits, and comparisons
    // must keep the leading zero.
    return {
        745,
        false,
        "dbFormaLancamentoCtb",
        kInss + Efeitos{limpa("FINALIDADE_DOC"), limpa("CODIGO_COMPENSACAO"),
                        inserindo("TIPO_PESSOA_FAVORECIDO", "F")},
        {
            {"DOC COMPE", "071", semFilial},
            {"Transf. de fundos de uma conta Citibank para outra conta Citibank", "072", semFilial},
            // The branch where the cheque is collected stays.
            {"Cheque administrativo", "073", {}},
            {"Pagamento de título bancário (Ficha de Compensação)", "081", semFilial},
            {"TED (novo)", "083", semFilial},
        }};
}

ListaModalidade itau() {
    // Written in any row state, unlike the list-level "20", which is for inserts. A stored row
    // changed to PIX therefore gets "20" as well.
    const Efeitos fornecedores = {poe("FINALIDADE_DOC", "20")};
    // The two PIX items undo each other's fields. Going from "45" to "47" clears key and type;
    // going back finds them blank, so the supplier's key and type are loaded again and PIX_QRCODE
    // is cleared. Both also clear the supplier's bank, agency and account.
    ListaModalidade l{
        341,
        false,
        "dbFormaLancamentoItau",
        {inserindo("TIPO_PESSOA_FAVORECIDO", "F"), inserindo("TIPO_CONTRIBUINTE", "2"),
         inserindo("FINALIDADE_DOC", "20")},
        {
            {"CRÉDITO EM CONTA CORRENTE NO ITAÚ", "01", {}},
            {"CHEQUE PAGAMENTO/ADMINISTRATIVO", "02", kAgenciaConta},
            {"DOC \"C\"", "03", {}},
            {"CRÉDITO EM CONTA POUPANÇA NO ITAÚ", "05", {}},
            {"CRÉDITO EM CONTA CORRENTE DE MESMA TITULARIDADE", "06", {}},
            {"DOC \"D\"", "07", {}},
            {"ORDEM DE PAGAMENTO À DISPOSIÇÃO", "10", kAgenciaConta},
            {"PAGAMENTO DE CONCESSIONÁRIAS", "13", {}},
            {"DARF NORMAL", "16", {}},
            {"GPS - GUIA DA PREVIDÊNCIA SOCIAL", "17", {}},
            {"DARF SIMPLES", "18", {}},
            {"IPTU", "19", {}},
            {"GARE - SP ICMS", "22", {}},
            {"IPVA", "25", {}},
            {"DPVAT", "27", {}},
            {"GR-PR - COM CÓDIGO DE BARRAS", "28", {}},
            {"PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ", "30", {}},
            {"PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS", "31", {}},
            {"TED - OUTRO TITULAR", "41", {}},
            {"TED - MESMO TITULAR", "43", {}},
            {"CARTÃO SALÁRIO", "60", {}},
            {"PIX TRANSFERÊNCIA", "45",
             kChavePixDoFornecedor + kDadosBancarios + Efeitos{limpa("PIX_QRCODE")} + fornecedores,
             "tbPIX", nullptr},
            {"PIX QR-CODE", "47",
             kDadosBancarios + Efeitos{limpa("TIPO_CHAVE"), limpa("CHAVE_PIX")} + fornecedores,
             "tbPIX", nullptr},
        }};
    // The list-level effects here do not touch the INSS columns, so this flag does the clearing.
    // It acts after the item: choosing "01" empties them, choosing "16" leaves them.
    l.limpaInssSalvo16 = true;
    return l;
}

ListaModalidade santander() {
    // Items "01" and "03" set CODIGO_COMPENSACAO in any row state, and the others leave it alone.
    // Item "01" also passes through exigeContaSantander in AplicaItem, before its own effects run.
    ListaModalidade l{33,
                      false,
                      "dbFormaLancamentoSantander",
                      kInss + Efeitos{inserindo("FINALIDADE_DOC", "20")},
                      {
                          {"Crédito em Conta Corrente", "01", {poe("CODIGO_COMPENSACAO", "000")}},
                          {"Transferências para outros bancos (DOC, TED CIP e TED STR)",
                           "03",
                           {poe("CODIGO_COMPENSACAO", "700")}},
                          {"Crédito em Conta Poupança", "05", {}},
                          {"Ordem de Pagamento/Recibo", "10", kAgenciaConta},
                          {"Pagamento de Contas e Tributos com Código de Barras", "11", {}},
                          {"Tributo - DARF Normal", "16", {}},
                          {"Tributo - GPS (Guia da Previdência Social)", "17", {}},
                          {"Tributo - DARF Simples", "18", {}},
                          {"Caixa \"Autenticação\"", "20", {}},
                          {"Tributo - GARE SP ICMS", "22", {}},
                          {"Tributo - GARE SP DR", "23", {}},
                          {"Tributo - GARE SP ITCMD", "24", {}},
                          {"Tributo - IPVA SP, RS e MG", "25", {}},
                          {"Tributo - LICENCIAMENTO SP, RS e MG", "26", {}},
                          {"Tributo - DPVAT SP, RS e MG", "27", {}},
                          {"Liquidação de Títulos do Próprio Banco", "30", {}},
                          {"Liquidação de Títulos outros Bancos", "31", {}},
                          {"Ordem de Crédito por Teleprocessamento - OCT", "35", {}},
                      }};
    l.limpaInssSalvo16 = true;
    return l;
}

ListaModalidade bradescoCnab240() {
    // The stored descriptions end with a tab, all but four of them; three
    // also carry a blank before it.
    auto t = [](const char* texto) { return QString::fromUtf8(texto) + QLatin1Char('\t'); };
    // The texts have accents, so they are read as UTF-8; Latin-1 would turn each accented letter
    // into two characters. The tab and blank are part of the description and must not be trimmed
    // away.
    auto bt = [](const char* texto) { return QString::fromUtf8(texto) + QStringLiteral(" \t"); };
    // The PIX items follow those of Itaú except that they do not write FINALIDADE_DOC. On insert
    // it keeps the list's "01", and on edit whatever the row had.
    ListaModalidade l{
        237,
        true,
        "DBCBFormaLancamentoBradesco",
        {inserindo("TIPO_PESSOA_FAVORECIDO", "F"), inserindo("TIPO_CONTRIBUINTE", "2"),
         inserindo("FINALIDADE_DOC", "01")},
        {
            {bt("Cadastro de favorecidos"), "99", {}},
            {t("Cartão Salário"), "04", {}},
            {t("Cheque Pagamento / Administrativo"), "02", kAgenciaConta},
            {t("Crédito em Conta Corrente"), "01", {}},
            {t("Crédito em Conta Poupança"), "05", {}},
            {t("Débito em Conta Corrente"), "50", {}},
            {t("Depósito Judicial em Conta Corrente"), "71", {}},
            {t("Depósito Judicial em Poupança"), "72", {}},
            {t("DOC/TED"), "03", {}},
            {t("Extrato de Conta Corrente"), "40", {}},
            {t("Extrato de Conta Investimento"), "73", {}},
            {t("Extrato para Gestão de Caixa"), "70", {}},
            {"Liquidação de Títulos do Próprio Banco", "30", {}},
            {t("OP à Disposição"), "10", {}},
            {t("Pagamento com Autenticação"), "20", {}},
            {t("Pagamento de Contas e Tributos com Código de Barras"), "11", {}},
            {"Pagamento de Títulos de Outros Bancos", "31", {}},
            {"Pix QR-CODE", "47",
             kDadosBancarios + Efeitos{limpa("TIPO_CHAVE"), limpa("CHAVE_PIX")}, "TabPix", nullptr},
            {"Pix Transferência", "45",
             kChavePixDoFornecedor + kDadosBancarios + Efeitos{limpa("PIX_QRCODE")}, "TabPix",
             nullptr},
            {bt("TED - Mesma Titularidade"), "43", {}},
            {bt("TED - Outra Titularidade"), "41", {}},
            {t("TED para Transferência de Conta Investimento"), "44", {}},
            {t("Tributo - DARF Normal"), "16", {}},
            {t("Tributo - DARF Simples"), "18", {}},
            {t("Tributo - DARJ"), "21", {}},
            {t("Tributo - DPVAT"), "27", {}},
            {t("Tributo - GARE-SP DR"), "23", {}},
            {t("Tributo - GARE-SP ICMS"), "22", {}},
            {t("Tributo - GARE-SP ITCMD"), "24", {}},
            {t("Tributo - GPS (Guia da Previdência Social)"), "17", {}},
            {t("Tributo - IPTU - Prefeituras"), "19", {}},
            {t("Tributo - IPVA"), "25", {}},
            {t("Tributo - Licenciamento"), "26", {}},
        }};
    l.limpaInssSalvo16 = true;
    return l;
}

// A text of blanks alone counts as empty, so it does not stop the supplier's value from being
// filled in.
bool vazio(const plat::Field& f) {
    return f.isNull() || f.asString().trimmed().isEmpty();
}

// Runs one effect. A condition that does not hold returns early, a case that breaks goes on to the
// shared write at the end, and SeIgual and SeVazioFornecedor write for themselves and return. A
// column that the row lacks is skipped without a message, so a mistyped column name in a table
// simply has no effect.
void aplica(const Efeito& e, plat::DataSet& row,
            const std::function<QString(const char*)>& fornecedor) {
    plat::Field* f = row.findField(QString::fromLatin1(e.coluna));
    if (!f)
        return;
    const bool inserindo = row.state() == plat::DataSet::State::Insert;
    const QString valor = e.valor ? QString::fromUtf8(e.valor) : QString();
    switch (e.quando) {
        case Quando::Sempre:
            break;
        case Quando::Inserindo:
            if (!inserindo)
                return;
            break;
        case Quando::SeNulo:
            if (!f->isNull())
                return;
            break;
        case Quando::SeIgual:
            // Here the value is what to look for, not what to write. The return after clearing is
            // needed, since the shared write below would put the same value back.
            if (f->isNull() || f->asString() != valor)
                return;
            f->clear();
            return;
        case Quando::InserindoComFgts:
        case Quando::InserindoSemFgts: {
            if (!inserindo)
                return;
            // A row without the PAGAMENTO_FGTS column counts as being without FGTS, so the
            // InserindoSemFgts effect is the one that runs.
            const plat::Field* fgts = row.findField(QStringLiteral("PAGAMENTO_FGTS"));
            const bool comFgts = fgts && fgts->asInteger() != 0;
            if (comFgts != (e.quando == Quando::InserindoComFgts))
                return;
            break;
        }
        case Quando::SeVazioFornecedor:
            if (!vazio(*f))
                return;
            // The effect's value names a supplier column, so falling through to the shared write
            // would store the text "CHAVE_PIX" itself as the key. Without a callback the field
            // receives an empty text.
            f->setAsString(fornecedor ? fornecedor(e.valor) : QString());
            return;
    }
    if (e.valor)
        f->setAsString(valor);
    else
        f->clear();
}

void aplicaTodos(const Efeitos& efeitos, plat::DataSet& row,
                 const std::function<QString(const char*)>& fornecedor) {
    for (const Efeito& e : efeitos)
        aplica(e, row, fornecedor);
}

// Santander pays current-account credit only into a Santander account.
void exigeContaSantander(plat::DataSet& row) {
    // A null bank is treated like a wrong one. The choice is not refused: after the message the
    // bank becomes 33 and AplicaItem carries on. Agency and account are not changed here, so they
    // may still belong to the former bank.
    plat::Field& banco = row.fieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    if (!banco.isNull() && banco.asInteger() == 33)
        return;
    plat::messageBox(
        QStringLiteral("Atenção !\r\n\r\nÉ necessário que o fornecedor, possua uma conta no "
                       "Banco Santander para efetuar o pagamento!!"),
        QStringLiteral(".:: Somente Transferência Bancária ::."), plat::MsgType::Warning,
        plat::Btn::Ok);
    banco.setAsInteger(33);
}

}  // namespace

const std::vector<ListaModalidade>& ListasModalidade() {
    // Built once, on the first call, and constant from then on. Pointers and references into the
    // lists, such as those ListaDoBanco returns, therefore stay valid while the program runs.
    static const std::vector<ListaModalidade> listas = {
        bancoDoBrasil(), bradescoPagFor(), hsbc(),      real(),           unibanco(),
        citibank(),      itau(),           santander(), bradescoCnab240()};
    return listas;
}

const ListaModalidade* ListaDoBanco(int banco, bool cnab240) {
    // The flag counts only for bank 237, which has two lists; for bank 341 the result is the same
    // with true or false. A bank without a list gives null, which callers must test before using
    // AplicaItem.
    for (const ListaModalidade& l : ListasModalidade())
        if (l.banco == banco && (banco != 237 || l.cnab240 == cnab240))
            return &l;
    return nullptr;
}

void AplicaItem(const ListaModalidade& lista, int indice, plat::DataSet& row,
                const std::function<QString(const char*)>& fornecedor) {
    // A list limited to its bank leaves the row wholly unchanged when the row's modality bank is
    // null or another one: not even the list-level effects run.
    if (lista.soDoBanco) {
        const plat::Field& banco = row.fieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"));
        if (banco.isNull() || banco.asInteger() != lista.banco)
            return;
    }
    aplicaTodos(lista.antes, row, fornecedor);
    // With an index outside the items, such as -1 for no selection, the code and the item effects
    // are skipped. The list-level effects and the INSS clearing still run.
    const bool dentro = indice >= 0 && indice < int(lista.itens.size());
    if (dentro) {
        const ItemModalidade& item = lista.itens[size_t(indice)];
        if (item.codigo) {
            // The code is stored before the final INSS test, which reads it back from the row. An
            // item without a code leaves the earlier one in place.
            row.fieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))
                .setAsString(QString::fromLatin1(item.codigo));
            if (lista.banco == 33 && QLatin1String(item.codigo) == QLatin1String("01"))
                exigeContaSantander(row);
        }
        aplicaTodos(item.efeitos, row, fornecedor);
    }
    // Looks at the row's code and not at the item, so without a valid item the code stored before
    // decides. This must stay last, after the new code is in the row.
    if (lista.limpaInssSalvo16 &&
        row.fieldByName(QStringLiteral("MODALIDADE_PAGAMENTO")).asString() != QLatin1String("16"))
        aplicaTodos(kInss, row, fornecedor);
}

bool CodigoNaLista(const QString& codigo, std::initializer_list<const char*> lista) {
    // Only the code is trimmed, not the list entries. " 30 " matches "30", but "3" and "30, 31" do
    // not, and letter case counts: "cab" is not "CAB".
    const QString c = codigo.trimmed();
    for (const char* item : lista)
        if (c == QLatin1String(item))
            return true;
    return false;
}

}  // namespace payment
