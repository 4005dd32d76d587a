/*
 * Builds the window that edits the current row of the warehouse list handed to it, and keeps
 * postcode and unit in step with their registers. The controls are bound to the caller's data
 * source, so the window has no copy of the row and what it sets lands in the list's dataset. The
 * constructor lays out the controls and wires their events; FormShow then adds the supplier's
 * name. Picking from a search ends in the same exit handler as typing, so both routes get the same
 * check. Those handlers write only while the dataset is being edited.
 */
#include "roles/U_Entidade2_FornecedorArmazemDetalhe.h"

#include "db/DataSource.h"
#include "frame/Pesquisa.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "registry/LinhaRotulada.h"
#include "registry/U_CEP.h"
#include "roles/TelaPapel.h"
#include "roles/U_Unidade_Medida.h"

namespace roles {

// The data source must come with its dataset already attached: lista_ is bound to it once, here,
// and is used by every handler afterwards. Both it and the source belong to the caller and have to
// outlive the window.
TF_Entidade2_FornecedorArmazemDetalhe::TF_Entidade2_FornecedorArmazemDetalhe(
    QWidget* owner, plat::DataSource* lista)
    : TF_DetailGrid2(owner), lista_(*lista->dataSet()), fonte_(lista) {
    setObjectName(QStringLiteral("F_Entidade2_FornecedorArmazemDetalhe"));
    setCaption(QStringLiteral("Armazém Detalhe"));
    // A null hint means the button gets none. Hints are read as UTF-8 because they may carry
    // accents, while control names are plain ASCII.
    const auto botao = [this](const char* nome, const char* dica) {
        auto* b = new plat::SpeedButton(QString::fromLatin1(nome), QStringLiteral("..."), body());
        if (dica)
            b->setHint(QString::fromUtf8(dica));
        return b;
    };
    const auto texto = [this](const char* nome, const char* campo) {
        auto* t = new plat::DBText(QString::fromLatin1(nome), body());
        t->setDataField(fonte_, QString::fromLatin1(campo));
        return t;
    };
    edtFornecedor = caixa("edtFornecedor", "CODIGO_FORNECEDOR");
    // The box and its button stay disabled because the code is filled in when the row is inserted
    // in the list, not here.
    edtFornecedor->setEnabled(false);
    btnFornecedor = botao("btnFornecedor", nullptr);
    btnFornecedor->setEnabled(false);
    lblFornecedor = new plat::Label(QStringLiteral("lblFornecedor"), QString(), body());
    Destaca(lblFornecedor);
    registry::LinhaRotulada(*this, "Código Fornecedor",
                            {edtFornecedor, btnFornecedor, lblFornecedor});
    edtNome = caixa("edtNome", "NOME");
    registry::LinhaRotulada(*this, "Nome Armazém", {edtNome});
    edtEndereco = caixa("edtEndereco", "ENDERECO");
    edtEndereco->setCharCase(plat::CharCase::Upper);
    registry::LinhaRotulada(*this, "Endereço", {edtEndereco});
    edtBairro = caixa("edtBairro", "BAIRRO");
    edtBairro->setCharCase(plat::CharCase::Upper);
    registry::LinhaRotulada(*this, "Bairro", {edtBairro});
    edtCep = caixa("edtCep", "CEP");
    btnCep = botao("btnCep", nullptr);
    btnCadastrarCep = botao("btnCadastrarCep", "Cadastrar Cep");
    // City and state are display-only texts; their fields change only through edtCepExit.
    txtCidade = texto("txtCidade", "CIDADE");
    txtEstado = texto("txtEstado", "ESTADO");
    registry::LinhaRotulada(*this, "CEP", {edtCep, btnCep, btnCadastrarCep, txtCidade, txtEstado});
    edtFone = caixa("edtFone", "FONE");
    registry::LinhaRotulada(*this, "Fone", {edtFone});
    edtUnidade = caixa("edtUnidade", "UNIDADE_MEDIDA");
    edtUnidade->setCharCase(plat::CharCase::Upper);
    btnUnidade = botao("btnUnidade", nullptr);
    btnCadastrarUnidade = botao("btnCadastrarUnidade", "Cadastrar Proprietário");
    registry::LinhaRotulada(*this, "Unidade Medida", {edtUnidade, btnUnidade, btnCadastrarUnidade});
    edtCapacidade = new plat::DBCurrencyEdit(QStringLiteral("edtCapacidade"), body());
    edtCapacidade->setDataField(fonte_, QStringLiteral("CAPACIDADE_ARMAZENAMENTO"));
    registry::LinhaRotulada(*this, "Capacidade de Armazenamento", {edtCapacidade});
    mmObservacao = new plat::DBMemo(QStringLiteral("mmObservacao"), body());
    mmObservacao->setDataField(fonte_, QStringLiteral("OBSERVACAO"));
    registry::LinhaRotulada(*this, "Observação", {mmObservacao});
    // Box and button are tied together with two handlers, one for the search and one for leaving
    // the box; the unit below follows the same pattern. The controls must exist by now, since they
    // are passed by pointer.
    LigaPesquisa(
        edtCep, btnCep, [this] { btnCepClick(); }, [this] { edtCepExit(); });
    LigaPesquisa(
        edtUnidade, btnUnidade, [this] { btnUnidadeClick(); }, [this] { edtUnidadeExit(); });
    btnCadastrarCep->onClick = [this](QWidget&) { btnCadastrarCepClick(); };
    btnCadastrarUnidade->onClick = [this](QWidget&) { btnCadastrarUnidadeClick(); };
    // The name is the first box the user can type in, the supplier's being disabled.
    FirstTabField = edtNome;
}

plat::DBEdit* TF_Entidade2_FornecedorArmazemDetalhe::caixa(const char* nome, const char* campo) {
    auto* e = new plat::DBEdit(QString::fromLatin1(nome), body());
    e->setDataField(fonte_, QString::fromLatin1(campo));
    return e;
}

// The name is looked up from the code rather than taken from the row's own RAZAO_SOCIAL, because a
// row just inserted has received only its key and supplier code. A null code leaves the label
// empty.
void TF_Entidade2_FornecedorArmazemDetalhe::FormShow() {
    TF_DetailGrid2::FormShow();
    const plat::Value codigo = Campo(lista_, "CODIGO_FORNECEDOR").value();
    lblFornecedor->setText(codigo.isNull()
                               ? QString()
                               : frame::LookupValue(QStringLiteral("TALDA_MAT.FORNECEDOR"),
                                                    QStringLiteral("RAZAO_SOCIAL"),
                                                    QStringLiteral("CODIGO_FORNECEDOR"), {}, codigo)
                                     .toString());
}

// The inner join lists only postcodes whose city is registered, the same condition edtCepExit
// applies, so a postcode picked here is also found there. Passing edtCepExit as the exit step lets
// the choice fill the address too.
void TF_Entidade2_FornecedorArmazemDetalhe::btnCepClick() {
    frame::PesquisaCampo c;
    c.edit = edtCep;
    c.sql = QStringLiteral(
        "SELECT C.CEP \"CEP\", C.LOGRADOURO \"Logradouro\", D.DESCRICAO \"Cidade\",\n"
        "       D.UF \"Estado\"\n"
        "  FROM TALDA_FIN.CEP C\n"
        "  JOIN TALDA_FIN.CIDADE D ON D.ID_CIDADE = C.CODIGO_CIDADE");
    c.dialogo = frame::PesquisaDialogo::Global2;
    c.campo = QStringLiteral("CEP");
    c.saida = [this] { edtCepExit(); };
    frame::Pesquisa(lista_, c);
}

// The postcode's street, city and state, or none when it is not registered.
void TF_Entidade2_FornecedorArmazemDetalhe::edtCepExit() {
    // Merely passing through the box while browsing must not touch the stored address.
    if (!lista_.editing())
        return;
    plat::Query q;
    q.sql().setText(
        QStringLiteral("SELECT C.LOGRADOURO, D.DESCRICAO, D.UF FROM TALDA_FIN.CEP C\n"
                       "  JOIN TALDA_FIN.CIDADE D ON D.ID_CIDADE = C.CODIGO_CIDADE\n"
                       " WHERE C.CEP = :CEP"));
    q.paramByName(QStringLiteral("CEP")).setValue(Campo(lista_, "CEP").value());
    q.open();
    const bool achou = !q.isEmpty();
    // All three fields are set on every run, so no part of a former postcode's address survives.
    // With a postcode that is not found, or an empty one, street, city and state all become null,
    // including a street typed by hand. If the query returns several rows, the first one counts.
    Campo(lista_, "CIDADE").setValue(achou ? Campo(q, "DESCRICAO").value() : plat::Value());
    Campo(lista_, "ENDERECO").setValue(achou ? Campo(q, "LOGRADOURO").value() : plat::Value());
    Campo(lista_, "ESTADO").setValue(achou ? Campo(q, "UF").value() : plat::Value());
}

// Nothing is read back from the register's window: a postcode added there reaches this row only
// once it is entered or picked in the box.
void TF_Entidade2_FornecedorArmazemDetalhe::btnCadastrarCepClick() {
    frame::LiberaJanela libera(plat::Form::create<registry::TF_CEP>(this));
    libera.form->showModal();
}

// The unit's plain look-up, without word search.
void TF_Entidade2_FornecedorArmazemDetalhe::btnUnidadeClick() {
    edtUnidade->setFocus();
    // The search window is a shared global, so its query, result column and search mode are all
    // set again before each opening. The query is closed before its text is replaced.
    forms::TF_PesquisaGlobal& p = *forms::F_PesquisaGlobal;
    p.Query->close();
    p.Query->sql().setText(
        QStringLiteral("SELECT DESCRICAO \"Descrição\", CODIGO_UNIDADE_MEDIDA \"Código\"\n"
                       "  FROM TALDA_MAT.UNIDADE_MEDIDA"));
    // Columns count from 1 here: 2 is "Código", the value the row stores, while the description
    // only helps the user choose.
    p.ResultField = 2;
    p.WordSearch = false;
    const plat::Value codigo = p.Open();
    // Without a choice the row stays as it was, and is not even put into edit.
    if (codigo.isNull())
        return;
    // The exit check below does nothing outside edit, so the row must be in edit before the code
    // is set.
    if (!lista_.editing())
        lista_.edit();
    Campo(lista_, "UNIDADE_MEDIDA").setValue(codigo);
    edtUnidadeExit();
}

// A code the register does not hold is cleared.
void TF_Entidade2_FornecedorArmazemDetalhe::edtUnidadeExit() {
    if (!lista_.editing())
        return;
    plat::Field& unidade = Campo(lista_, "UNIDADE_MEDIDA");
    // A blank unit is accepted and skips the look-up.
    if (unidade.asString().trimmed().isEmpty())
        return;
    // The code is looked up by itself: a registered one comes back as the register holds it, any
    // other comes back null and empties the field.
    unidade.setValue(frame::LookupValue(
        QStringLiteral("TALDA_MAT.UNIDADE_MEDIDA"), QStringLiteral("CODIGO_UNIDADE_MEDIDA"),
        QStringLiteral("CODIGO_UNIDADE_MEDIDA"), {}, unidade.value()));
}

// The window is created without an owner and is reachable through its global while shown. As with
// postcodes, a new unit is not copied into the row.
void TF_Entidade2_FornecedorArmazemDetalhe::btnCadastrarUnidadeClick() {
    edtUnidade->setFocus();
    F_Unidade_Medida = plat::Form::create<TF_Unidade_Medida>(nullptr);
    frame::LiberaJanela libera(F_Unidade_Medida);
    F_Unidade_Medida->showModal();
}

}  // namespace roles
