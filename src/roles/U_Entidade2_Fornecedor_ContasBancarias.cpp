/*
 * Builds the form for one bank account and keeps its controls in step with the row it edits. The
 * controls and the rules share one data set: boxes write to its fields, and the rules read those
 * fields back to pick the document mask and decide what may be typed. When a supplier code is
 * entered, its holder and bank data are copied from the database into the row, and the bank name
 * is then resolved by the same routine that serves the bank box. Rules that change fields do so
 * only while the data set is being edited.
 */
#include "roles/U_Entidade2_Fornecedor_ContasBancarias.h"

#include "core/Error.h"
#include "db/DataSource.h"
#include "frame/Pesquisa.h"
#include "frame/U_TALDA.h"
#include "registry/LinhaRotulada.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "roles/TelaPapel.h"
#include "ui/Containers.h"
#include "ui/Dialogs.h"

namespace roles {

// Keeps a reference to the data set behind `lista` and the pointer itself, so `lista` and its data
// set must exist here and outlive the form. Rows appear in the order in which they are added to
// the body layout.
TF_Entidade2_Fornecedor_ContasBancarias::TF_Entidade2_Fornecedor_ContasBancarias(
    QWidget* owner, plat::DataSource* lista)
    : TF_DetailGrid5(owner), lista_(*lista->dataSet()), fonte_(lista) {
    setObjectName(QStringLiteral("F_Entidade2_Fornecedor_ContasBancarias"));
    setCaption(QStringLiteral("Contas Bancárias"));
    cbTerceiro = new plat::DBCheckBox(QStringLiteral("cbTerceiro"),
                                      QStringLiteral("Terceiro(Favorecido)"), body());
    // These must agree with RegraFavorecido, which takes the field value 1 as ticked.
    cbTerceiro->valueChecked = QStringLiteral("1");
    cbTerceiro->valueUnchecked = QStringLiteral("0");
    cbTerceiro->setDataField(fonte_, QStringLiteral("BENEFICIARIO_TERCEIRO"));
    bodyLayout()->addWidget(cbTerceiro);
    edtFavorecido = caixa("edtFavorecido", "CODIGO_FORNECEDOR");
    btnFavorecido =
        new plat::SpeedButton(QStringLiteral("btnFavorecido"), QStringLiteral("..."), body());
    registry::LinhaRotulada(*this, "Favorecido", {edtFavorecido, btnFavorecido});
    edtNome = caixa("edtNome", "NOME");
    registry::LinhaRotulada(*this, "Razão", {edtNome});
    rgTipoPessoa = opcoes("rgTipoPessoa", "Tipo Favorecido", "TIPO_PESSOA_FAVORECIDO",
                          {QStringLiteral("Pessoa Jurídica"), QStringLiteral("Pessoa Física")},
                          {QStringLiteral("J"), QStringLiteral("F")});
    // The caption is a label of its own, with the row's caption left empty, because setarMascara
    // switches its text between CPF and CNPJ.
    lblCnpjCpf = new plat::Label(QStringLiteral("lblCnpjCpf"), QStringLiteral("CNPJ"), body());
    edtCnpjCpf = new registry::TDBMaskEdit(QStringLiteral("edtCnpjCpf"), body());
    edtCnpjCpf->setDataField(fonte_, QStringLiteral("CNPJ_CPF_FAVORECIDO"));
    registry::LinhaRotulada(*this, "", {lblCnpjCpf, edtCnpjCpf});
    edtBanco = caixa("edtBanco", "CODIGO_BANCO");
    btnBanco = new plat::SpeedButton(QStringLiteral("btnBanco"), QStringLiteral("..."), body());
    txtBanco = new plat::DBText(QStringLiteral("txtBanco"), body());
    txtBanco->setDataField(fonte_, QStringLiteral("NOME_BANCO"));
    Destaca(txtBanco);
    registry::LinhaRotulada(*this, "Banco", {edtBanco, btnBanco, txtBanco});
    edtAgencia = caixa("edtAgencia", "AGENCIA");
    edtDigitoAgencia = caixa("edtDigitoAgencia", "DIGITO_AGENCIA");
    registry::LinhaRotulada(*this, "Agência", {edtAgencia, edtDigitoAgencia});
    edtConta = caixa("edtConta", "CONTA");
    edtDigitoConta = caixa("edtDigitoConta", "DIGITO_CONTA");
    registry::LinhaRotulada(*this, "Conta", {edtConta, edtDigitoConta});
    rgAtiva = opcoes("rgAtiva", "Ativa", "ATIVA", {QStringLiteral("Sim"), QStringLiteral("Não")},
                     {QStringLiteral("1"), QStringLiteral("0")});
    rgTipoConta = opcoes("rgTipoConta", "Tipo", "TIPO_CONTA",
                         {QStringLiteral("Conta Corrente"), QStringLiteral("Conta Poupança")},
                         {QStringLiteral("1"), QStringLiteral("2")});
    bodyLayout()->addStretch();
    // The handlers are connected once all the controls exist, since they reach beyond their own
    // control: setarMascara uses the document label and box, RegraFavorecido the name, document,
    // kind and favoured boxes.
    cbTerceiro->onClick = [this](QWidget&) { RegraFavorecido(); };
    rgTipoPessoa->onChange = [this](QWidget&) { setarMascara(); };
    LigaPesquisa(
        edtFavorecido, btnFavorecido, [this] { btnFavorecidoClick(); },
        [this] { edtFavorecidoExit(); });
    LigaPesquisa(
        edtBanco, btnBanco, [this] { btnBancoClick(); }, [this] { edtBancoExit(); });
    FirstTabField = cbTerceiro;
}

// Creates an edit box bound to a field of the list, but leaves its placement to the caller, which
// can then put several boxes on one row.
plat::DBEdit* TF_Entidade2_Fornecedor_ContasBancarias::caixa(const char* nome, const char* campo) {
    auto* e = new plat::DBEdit(QString::fromLatin1(nome), body());
    e->setDataField(fonte_, QString::fromLatin1(campo));
    return e;
}

// `itens` and `valores` pair up by position, so both need the same length and order: in rgAtiva,
// "Sim" stores "1" and "Não" stores "0". Unlike caixa, it also adds the control to the layout.
plat::DBRadioGroup* TF_Entidade2_Fornecedor_ContasBancarias::opcoes(const char* nome,
                                                                    const char* legenda,
                                                                    const char* campo,
                                                                    const QStringList& itens,
                                                                    const QStringList& valores) {
    // The legend is read as UTF-8 so that it may carry accents; the control and field names are
    // plain ASCII.
    auto* g = new plat::DBRadioGroup(QString::fromLatin1(nome), QString::fromUtf8(legenda), body());
    g->setItems(itens, int(itens.size()));
    g->values = valores;
    g->setDataField(fonte_, QString::fromLatin1(campo));
    bodyLayout()->addWidget(g);
    return g;
}

// The click and change handlers answer to later input, so both rules are also run here to match
// the controls to the row being opened.
void TF_Entidade2_Fornecedor_ContasBancarias::FormShow() {
    TF_DetailGrid5::FormShow();
    setarMascara();
    RegraFavorecido();
}

void TF_Entidade2_Fornecedor_ContasBancarias::setarMascara() {
    // Only "F" selects the CPF; "J", an empty kind or anything else falls to the CNPJ caption and
    // mask.
    const bool fisica = Campo(lista_, "TIPO_PESSOA_FAVORECIDO").asString() == QLatin1String("F");
    lblCnpjCpf->setText(fisica ? QStringLiteral("CPF") : QStringLiteral("CNPJ"));
    edtCnpjCpf->setEditMask(
        frame::ConfigValue(fisica ? QStringLiteral("MASCARA_CPF") : QStringLiteral("MASCARA_CNPJ"))
            .toString());
}

void TF_Entidade2_Fornecedor_ContasBancarias::RegraFavorecido() {
    const bool terceiro = Campo(lista_, "BENEFICIARIO_TERCEIRO").asInteger() == 1;
    // The favoured party's fields are cleared only during editing, so showing a row that is merely
    // being browsed doesn't alter it. NOME, the document and the bank details stay, ready to be
    // typed over.
    if (!terceiro && lista_.editing()) {
        Campo(lista_, "ID_ENTIDADE_FAVORECIDO").clear();
        Campo(lista_, "RAZAO_FAVORECIDO").clear();
        Campo(lista_, "CODIGO_FORNECEDOR").clear();
    }
    // The cast gives both list elements the same pointer type, which the braced list needs.
    for (plat::DBEdit* e : {edtNome, static_cast<plat::DBEdit*>(edtCnpjCpf)}) {
        e->setReadOnly(terceiro);
        e->setColor(terceiro ? QColor(0xF0, 0xF0, 0xF0) : QColor(Qt::white));
    }
    rgTipoPessoa->setEnabled(!terceiro);
    edtFavorecido->setEnabled(terceiro);
    btnFavorecido->setEnabled(terceiro);
}

void TF_Entidade2_Fornecedor_ContasBancarias::btnFavorecidoClick() {
    frame::PesquisaCampo c;
    c.edit = edtFavorecido;
    // Filters on SITUACAO = 'A' like the query in edtFavorecidoExit, so the codes offered are ones
    // that the exit accepts. Keep the two conditions alike.
    c.sql = QStringLiteral(
        "SELECT CODIGO_FORNECEDOR \"Código\", RAZAO_SOCIAL \"Razão Social\"\n"
        "  FROM TALDA_MAT.FORNECEDOR WHERE SITUACAO = 'A' ORDER BY CODIGO_FORNECEDOR");
    c.campo = QStringLiteral("CODIGO_FORNECEDOR");
    c.saida = [this] { edtFavorecidoExit(); };
    frame::Pesquisa(lista_, c);
}

// The favoured party is an active supplier; its holder data and bank
// details become the account's.
void TF_Entidade2_Fornecedor_ContasBancarias::edtFavorecidoExit() {
    if (!lista_.editing())
        return;
    plat::Field& codigo = Campo(lista_, "CODIGO_FORNECEDOR");
    const auto limpa = [this](std::initializer_list<const char*> campos) {
        for (const char* c : campos)
            Campo(lista_, c).clear();
    };
    // A code that reads as 0 means no favoured party: its identification is removed without a
    // message, while holder and bank details remain.
    if (codigo.asInteger() == 0) {
        limpa({"CODIGO_FORNECEDOR", "ID_ENTIDADE_FAVORECIDO", "RAZAO_FAVORECIDO"});
        return;
    }
    plat::Query f;
    f.sql().setText(QStringLiteral(
        "SELECT ID_ENTIDADE, RAZAO_SOCIAL, CGC, TIPO_PESSOA, CODIGO_BANCO, CODIGO_AGENCIA,\n"
        "       DIGITO_AGENCIA, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_CORRENTE\n"
        "  FROM TALDA_MAT.FORNECEDOR\n"
        " WHERE CODIGO_FORNECEDOR = :CODIGO AND SITUACAO = 'A'"));
    f.paramByName(QStringLiteral("CODIGO")).setValue(codigo.value());
    f.open();
    if (f.isEmpty()) {
        // For an unknown or inactive code the bank details go too, so the row doesn't keep an
        // earlier favoured party's account. The fields are cleared before the message, and the
        // exception then ends the exit without reaching the copies below.
        limpa({"CODIGO_FORNECEDOR", "ID_ENTIDADE_FAVORECIDO", "RAZAO_FAVORECIDO",
               "TIPO_PESSOA_FAVORECIDO", "CODIGO_BANCO", "AGENCIA", "DIGITO_AGENCIA", "CONTA",
               "DIGITO_CONTA"});
        plat::messageDlg(QStringLiteral("Favorecido inválido, ou não ativo no Sistema!"),
                         plat::MsgType::Warning, plat::Btn::Ok);
        throw plat::SilentAbort();
    }
    // Takes the target field first, then the supplier column, as their names often differ: CGC
    // fills CNPJ_CPF_FAVORECIDO, for instance.
    const auto copia = [&](const char* destino, const char* origem) {
        Campo(lista_, destino).setValue(Campo(f, origem).value());
    };
    copia("ID_ENTIDADE_FAVORECIDO", "ID_ENTIDADE");
    copia("RAZAO_FAVORECIDO", "RAZAO_SOCIAL");
    // The name is stored twice: RAZAO_FAVORECIDO belongs to the favoured party and is cleared on
    // unticking, while NOME is the holder's name shown in edtNome and survives it.
    copia("NOME", "RAZAO_SOCIAL");
    copia("CNPJ_CPF_FAVORECIDO", "CGC");
    copia("TIPO_PESSOA_FAVORECIDO", "TIPO_PESSOA");
    copia("CODIGO_BANCO", "CODIGO_BANCO");
    copia("AGENCIA", "CODIGO_AGENCIA");
    copia("DIGITO_AGENCIA", "DIGITO_AGENCIA");
    copia("CONTA", "CONTA_CORRENTE_FORNECEDOR");
    copia("DIGITO_CONTA", "DIGITO_CONTA_CORRENTE");
    // CODIGO_BANCO was set by code, not typed in its box, so the bank name is looked up by a
    // direct call. It must follow the copy, because it reads that field.
    edtBancoExit();
}

void TF_Entidade2_Fornecedor_ContasBancarias::btnBancoClick() {
    frame::PesquisaCampo c;
    c.edit = edtBanco;
    c.sql = QStringLiteral(
        "SELECT CODIGO_BANCO \"Código\", NOME \"Descrição\"\n"
        "  FROM TALDA_FIN.BANCO ORDER BY CODIGO_BANCO");
    c.campo = QStringLiteral("CODIGO_BANCO");
    c.saida = [this] { edtBancoExit(); };
    frame::Pesquisa(lista_, c);
}

void TF_Entidade2_Fornecedor_ContasBancarias::edtBancoExit() {
    const plat::Value banco = Campo(lista_, "CODIGO_BANCO").value();
    if (banco.isNull() || !lista_.editing())
        return;
    // Fetches the name for the code now in the row; NOME_BANCO is the field that txtBanco
    // displays.
    const plat::Value nome =
        frame::LookupValue(QStringLiteral("TALDA_FIN.BANCO"), QStringLiteral("NOME"),
                           QStringLiteral("CODIGO_BANCO"), {}, banco);
    if (!nome.isNull())
        Campo(lista_, "NOME_BANCO").setValue(nome);
}

}  // namespace roles
