/*
 * Checks one payment-modality row before it is accepted, and mends some of its fields on the way.
 * ChecaLinhaModalidade runs the steps in a fixed order: the paying bank's own rules, the amounts,
 * the check digits, the same-bank rules, and last the steps for particular banks. A step refuses
 * by showing a message and throwing SilentAbort, so the first problem found ends the whole check.
 * Fields already mended by then keep their new values. The context supplies the title's amounts
 * and the optional callbacks for saving and focus.
 */
#include "payment/ChecaModalidade.h"

#include "core/Error.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "frame/ChavePix.h"
#include "frame/Rotinas.h"
#include "frame/U_TALDA.h"
#include "payment/CodigosModalidade.h"
#include "payment/ModalidadeSql.h"
#include "ui/Dialogs.h"

namespace payment {

namespace {

plat::Field& f(const plat::DataSet& row, const char* nome) {
    return row.fieldByName(QString::fromLatin1(nome));
}

// Trimmed, so a field holding just spaces counts as not filled in.
QString texto(const plat::DataSet& row, const char* nome) {
    return f(row, nome).asString().trimmed();
}
bool preenchido(const plat::DataSet& row, const char* nome) {
    return !texto(row, nome).isEmpty();
}

// The exception is silent because the user has already seen the message. The focus moves after the
// dialog and before the throw, which ends the function. Callers rely on it not returning and put
// no `return` after a refusal.
[[noreturn]] void recusa(const QString& mensagem, plat::MsgType tipo,
                         const std::function<void()>& foco = {}) {
    plat::messageDlg(mensagem, tipo, plat::Btn::Ok);
    if (foco)
        foco();
    throw plat::SilentAbort();
}

void recusaAviso(const QString& mensagem) {
    recusa(mensagem, plat::MsgType::Warning);
}
void recusaErro(const QString& mensagem) {
    recusa(mensagem, plat::MsgType::Error);
}

// The code read as a number for the ranges of the bank step; a code that is
// no number falls in none of them.
int codigoNumerico(const plat::DataSet& row) {
    // "05" and "5" both give 5. The -1 for a non-numeric code is in none of the exemption lists,
    // so where a bank has such a list the document check still runs.
    bool ok = false;
    const int n = texto(row, "MODALIDADE_PAGAMENTO").toInt(&ok);
    return ok ? n : -1;
}

bool entre(int codigo, std::initializer_list<int> lista) {
    for (int c : lista)
        if (c == codigo)
            return true;
    return false;
}

// Null reads as 0, so a row without a supplier bank compares as different from every real bank
// code.
int64_t numero(const plat::DataSet& row, const char* nome) {
    const plat::Field& campo = f(row, nome);
    return campo.isNull() ? 0 : campo.asInteger();
}

// Turns "1" into "01" and "2" into "02"; any other content, blank included, is left as it is.
void contaDoisDigitos(plat::DataSet& row) {
    plat::Field& tipo = f(row, "TIPO_CONTA");
    const QString t = tipo.asString().trimmed();
    if (t == QLatin1String("1") || t == QLatin1String("2"))
        tipo.setAsString(QLatin1Char('0') + t);
}

const QString kFavorVerificar = QStringLiteral("\r\nFavor Verificar!");

// Turns a failed validation into an abort. The validation has shown its own message by then, so
// none is added.
void documento(const plat::DataSet& row) {
    if (!ValidaDocumentoFavorecido(row))
        throw plat::SilentAbort();
}

// PIX by key: `banco` tells whose account-type mend and required fields apply.
void pixChave(plat::DataSet& row, int banco) {
    // Comes before the key's format is checked, so a type without a key gets this message and not
    // one about a malformed key.
    if (preenchido(row, "TIPO_CHAVE") && !preenchido(row, "CHAVE_PIX"))
        recusaAviso(
            QStringLiteral("O tipo de chave está marcado, necessário informar a chave pix."));
    // Bank 341 has its account type mended but not required; for 237 the same mend comes later,
    // followed by a check that it is filled in.
    if (banco == 341)
        contaDoisDigitos(row);
    const QString tipo = texto(row, "TIPO_CHAVE");
    const QString chave = f(row, "CHAVE_PIX").asString();
    // Throws when the key does not fit its type, so below this line the key has passed and
    // `guardada` is its normalized form.
    const QString guardada = ConfereChavePix(tipo, chave);
    // The normalized key is stored just while the row is being edited, and an empty key is left
    // for the required-field checks below.
    if (row.editing() && !chave.isEmpty())
        f(row, "CHAVE_PIX").setAsString(guardada);
    if (banco == 237) {
        contaDoisDigitos(row);
        if (!preenchido(row, "TIPO_CHAVE") || !preenchido(row, "CHAVE_PIX") ||
            !preenchido(row, "TIPO_CONTA") || !preenchido(row, "FINALIDADE_DOC"))
            recusaAviso(
                QStringLiteral(
                    "Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço são "
                    "obrigatórios para a modalidade 45.") +
                kFavorVerificar);
    } else if (!preenchido(row, "TIPO_CHAVE") || !preenchido(row, "CHAVE_PIX") ||
               !preenchido(row, "FINALIDADE_DOC")) {
        recusaAviso(
            QStringLiteral(
                "Os Campos: Tipo de Chave, Chave Pix e Tipo de serviço são obrigatórios para "
                "a modalidade 45.") +
            kFavorVerificar);
    }
}

// The account type is mended for both banks, but only 237 demands it.
void pixQrCode(plat::DataSet& row, int banco) {
    contaDoisDigitos(row);
    if (banco == 237) {
        if (!preenchido(row, "PIX_QRCODE") || !preenchido(row, "TIPO_CONTA") ||
            !preenchido(row, "FINALIDADE_DOC"))
            recusaAviso(
                QStringLiteral(
                    "Os Campos: Pix QR-CODE, Tipo de Conta e Tipo de serviço são obrigatórios "
                    "para a modalidade 47.") +
                kFavorVerificar);
    } else if (!preenchido(row, "PIX_QRCODE") || !preenchido(row, "FINALIDADE_DOC")) {
        recusaAviso(
            QStringLiteral(
                "Os Campos: Pix QR-CODE e Tipo de serviço são obrigatórios para a modalidade 47.") +
            kFavorVerificar);
    }
}

// Decides by paying bank whether the payee's document is checked and whether the PIX rules apply.
// Each exemption list belongs to its own bank, so a code exempt in one may be checked in another.
void porBanco(plat::DataSet& row, int banco) {
    const int codigo = codigoNumerico(row);
    switch (banco) {
        case 237:
            // PIX comes before the document here and after it for 341, which decides the message a
            // user sees first when both are wrong.
            if (codigo == 45)
                pixChave(row, 237);
            else if (codigo == 47)
                pixQrCode(row, 237);
            documento(row);
            break;
        case 399:
            // The exemption for this bank hangs on the purpose field and not on the modality code.
            if (texto(row, "FINALIDADE_DOC") != QLatin1String("22"))
                documento(row);
            break;
        case 1:
            if (!entre(codigo, {11, 16, 17, 18, 21, 22, 23, 24}))
                documento(row);
            break;
        case 275:
            if (!entre(codigo, {16, 17, 18, 22, 23, 24, 25, 26, 27}))
                documento(row);
            break;
        case 409:
            if (!entre(codigo, {5, 6, 7}))
                documento(row);
            break;
        case 341:
            if (!entre(codigo, {16, 17, 18, 19, 22, 25, 27, 28}))
                documento(row);
            if (codigo == 45)
                pixChave(row, 341);
            else if (codigo == 47)
                pixQrCode(row, 341);
            break;
        // Other banks have no step here. Bank 756 gets its document check later, in sicoob.
        default:
            break;
    }
}

// Without `total` in the context the sum is not checked at all.
void somaNaoPassaDoTitulo(const plat::DataSet& row, const ContextoModalidade& c) {
    if (!c.total)
        return;
    const TotalModalidade t = LeTotalModalidade(*c.total, c.titulo);
    // An edited row is taken to be in the total already, so its old value comes off before the new
    // one goes on: a sum of 300.00 with the row raised from 100.00 to 150.00 gives 350.00. An
    // inserted row is simply added.
    plat::Currency s = t.valorTotal - t.valorBaixada;
    const plat::Field& valor = f(row, "VALOR");
    if (row.state() == plat::DataSet::State::Edit)
        s = s - valor.oldValue().toCurrency() + valor.asCurrency();
    else if (row.state() == plat::DataSet::State::Insert)
        s += valor.asCurrency();
    // Both sides are rounded to cents first, and an equal sum passes: 350.00 is accepted against
    // 350.00 and refused against 349.99.
    if (Arredonda(2, c.valorLiquido) < Arredonda(2, s))
        recusa(QStringLiteral("O valor a pagar não pode ser maior que o valor do título!"),
               plat::MsgType::Warning, c.focaValor);
}

void valorDoDocumento(const plat::DataSet& row, const ContextoModalidade& c) {
    if (numero(row, "CODIGO_BANCO_FORNECEDOR") == 33)
        return;
    const plat::Currency doc = f(row, "VALOR_DOCUMENTO").asCurrency();
    if (doc <= plat::Currency())
        return;
    const plat::Currency d = doc.rounded(2);
    // A match to the cent with any one of the title's value, open value or updated value is
    // enough. Rows without a positive document value, or with supplier bank 33, never get this
    // far.
    if (d == c.valor.rounded(2) || d == c.valorAberto.rounded(2) ||
        d == c.valorAtualizado.rounded(2))
        return;
    recusa(
        QStringLiteral(
            "Atenção! O valor aberto do título é diferente do valor contido na linha digitável do "
            "Boleto. Verifique!"),
        plat::MsgType::Warning, c.focaDescricao);
}

// Applies to supplier bank 237 with modality "31", whatever the paying bank is.
void digitosBradesco(plat::DataSet& row) {
    if (numero(row, "CODIGO_BANCO_FORNECEDOR") != 237 ||
        texto(row, "MODALIDADE_PAGAMENTO") != QLatin1String("31"))
        return;
    const QString conta = f(row, "CONTA_CORRENTE_FORNECEDOR").asString();
    // Refused before the digits are computed, since they are worked out from this text. Both digit
    // fields are then overwritten, whatever they held.
    if (conta.contains(QLatin1Char('.')) || conta.contains(QLatin1Char('-')))
        recusaAviso(
            QStringLiteral("Atenção! A Conta Corrente informada(") + conta +
            QStringLiteral(") possui caracteres especiais. Verifique o cadastro de Entidades!"));
    f(row, "DIGITO_AGENCIA_FORNECEDOR")
        .setAsString(
            frame::DigitoContaBradesco(f(row, "CODIGO_AGENCIA_FORNECEDOR").asString().trimmed()));
    f(row, "DIGITO_CONTA_FORNECEDOR").setAsString(frame::DigitoContaBradesco(conta.trimmed()));
}

void mesmoBanco(const plat::DataSet& row, int banco) {
    const QString codigo = texto(row, "MODALIDADE_PAGAMENTO");
    const int64_t favorecido = numero(row, "CODIGO_BANCO_FORNECEDOR");
    // These codes need the supplier's account to be at 399 too: "02" with supplier bank 237 is
    // refused, and so is a row with no supplier bank.
    if (banco == 399 && CodigoNaLista(codigo, {"01", "02", "05", "07", "34", "30"}) &&
        favorecido != banco)
        recusaAviso(QStringLiteral(
            "Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco"));
    // The opposite rule: these codes are refused when the supplier's account is also at 399.
    if (banco == 399 && CodigoNaLista(codigo, {"03", "31"}) && favorecido == banco)
        recusaAviso(
            QStringLiteral("Atenção! Esta modalidade de pagamento só é permitida entre contas de "
                           "bancos diferentes"));
    if (banco == 409 && CodigoNaLista(codigo, {"02", "03", "04"}) && favorecido != 409)
        recusaAviso(
            QStringLiteral("Atenção! Esta modalidade de pagamento só é permitida entre contas do "
                           "banco 409-Unibanco!."));
}

// 30 December 1899 is day zero of Delphi-style dates, so it counts as not filled in even though it
// is a valid date.
bool dataPreenchida(const plat::DataSet& row, const char* nome) {
    const plat::Field& d = f(row, nome);
    return !d.isNull() && d.asDateTime().isValid() && d.asDateTime().date() != QDate(1899, 12, 30);
}

// Utility and tax slips ("11") need the bar code and both dates.
void boletoTributo(plat::DataSet& row, int banco) {
    // Done ahead of the test for "11", so the bank is filled in for every modality that comes
    // through here.
    if (f(row, "CODIGO_BANCO").isNull())
        f(row, "CODIGO_BANCO").setAsInteger(banco);
    if (texto(row, "MODALIDADE_PAGAMENTO") != QLatin1String("11"))
        return;
    if (!preenchido(row, "CODIGO_BARRA_BOLETO"))
        recusaErro(QStringLiteral(
            "Atenção! É obrigatório o preenchimento do código de barras. Por favor verique."));
    if (!dataPreenchida(row, "DATA_VENCIMENTO_BOLETO"))
        recusaErro(QStringLiteral(
            "Atenção! É obrigatório o preenchimento da data vencimento Por favor verique."));
    if (!dataPreenchida(row, "DATA_PAGAMENTO_BOLETO"))
        recusaErro(QStringLiteral(
            "Atenção! É obrigatório o preenchimento da data pagamento Por favor verique."));
}

// Looks the field up without requiring it, so a row that lacks the column is passed over.
void limpa(plat::DataSet& row, const char* nome) {
    if (plat::Field* campo = row.findField(QString::fromLatin1(nome)))
        campo->clear();
}

void sicoob(plat::DataSet& row) {
    documento(row);
    boletoTributo(row, 756);
    // Modality "16" keeps its tax reference and payment parameters. Any other code has them
    // cleared, so that values left from an earlier choice of modality do not stay in the row.
    if (texto(row, "MODALIDADE_PAGAMENTO") == QLatin1String("16"))
        return;
    for (const char* nome : {"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS",
                             "DESCRICAO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"})
        limpa(row, nome);
}

}  // namespace

// An exact half goes to the even digit: at two places 2.345 becomes 2.34 and 2.355 becomes 2.36.
plat::Currency Arredonda(int digitos, plat::Currency valor) {
    return valor.roundedHalfEven(digitos);
}

// Active just when the setting is 1; otherwise every row passes. It shows its own message on
// failure and returns false instead of throwing, leaving the caller to decide what follows.
bool ValidaDocumentoFavorecido(const plat::DataSet& row) {
    const plat::Value chave = frame::ConfigValue(QStringLiteral("validar_cnpj_cpf"));
    if (chave.isNull() || chave.toInt() != 1)
        return true;
    const QString documento = texto(row, "CNPJ_CPF_FAVORECIDO");
    // A row with neither name nor document passes, but a name without a document goes on and fails
    // below.
    if (texto(row, "RAZAO_SOCIAL_FAVORECIDO").isEmpty() && documento.isEmpty())
        return true;
    // Anything other than "J", a blank type included, is checked as a CPF.
    if (texto(row, "TIPO_PESSOA_FAVORECIDO") == QLatin1String("J")) {
        if (!documento.isEmpty() && frame::CNPJValido(documento))
            return true;
        plat::messageDlg(QStringLiteral("CNPJ do Favorecido inválido !"), plat::MsgType::Error,
                         plat::Btn::Ok);
        return false;
    }
    if (!documento.isEmpty() && frame::CPFValido(documento))
        return true;
    plat::messageDlg(QStringLiteral("CPF do Favorecido inválido !"), plat::MsgType::Error,
                     plat::Btn::Ok);
    return false;
}

void ChecaLinhaModalidade(plat::DataSet& row, const ContextoModalidade& c) {
    // A missing bank becomes 0, which matches no bank's rules. It is refused further down, after
    // the amount checks, so their messages come first.
    const bool semBanco = f(row, "CODIGO_BANCO_MODALIDADE").isNull();
    const int banco = semBanco ? 0 : int(f(row, "CODIGO_BANCO_MODALIDADE").asInteger());
    porBanco(row, banco);
    // Runs once the bank's rules have passed and before the amounts are read from the row; a
    // refusal above skips it.
    if (c.gravaGradeBoleto)
        c.gravaGradeBoleto();
    somaNaoPassaDoTitulo(row, c);
    valorDoDocumento(row, c);
    digitosBradesco(row);
    if (semBanco)
        recusaErro(QStringLiteral("É necessário informar o Banco! "));
    mesmoBanco(row, banco);
    // For bank 33 the bar code survives under these three codes and is cleared under any other.
    if (banco == 33 && !CodigoNaLista(texto(row, "MODALIDADE_PAGAMENTO"), {"11", "30", "31"}))
        limpa(row, "CODIGO_BARRA_BOLETO");
    // For 237 the slip rules depend on the layout chosen in the context, so under any other layout
    // CODIGO_BANCO is not filled in here either.
    if (banco == 237 && c.leiautePagFor == QLatin1String("CNAB 240"))
        boletoTributo(row, 237);
    if (banco == 756)
        sicoob(row);
}

QString ConfereChavePix(const QString& tipo, const QString& chave) {
    switch (frame::ChavePixValida(tipo, chave)) {
        case frame::ErroChavePix::Email:
            recusaErro(
                QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar."));
            break;
        case frame::ErroChavePix::CpfCnpj:
            recusaErro(QStringLiteral(
                "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar."));
            break;
        case frame::ErroChavePix::Nenhum:
            break;
    }
    // Reached just for a key that passed, as both error cases above end in a throw.
    return frame::NormalizaChavePix(tipo, chave);
}

}  // namespace payment
