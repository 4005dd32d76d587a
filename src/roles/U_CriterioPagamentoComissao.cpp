/*
 * Builds a small form that edits the current row of a dataset the caller owns; the data source
 * passed in binds its controls straight to that row. Species, entity and company are entered by
 * code, and the percentage is a plain bound edit. For each code, one exit handler serves both the
 * typed value and the one picked in the search, and it refills the dependent columns of the row
 * from the code's table. Those handlers write only while the dataset is being edited.
 */
#include "roles/U_CriterioPagamentoComissao.h"

#include "db/DataSource.h"
#include "frame/Pesquisa.h"
#include "frame/U_TALDA.h"
#include "registry/LinhaRotulada.h"
#include "roles/TelaPapel.h"

namespace roles {

// The constructor sets it, so the form built last holds it.
TF_CriterioPagamentoComissao* F_CriterioPagamentoComissao = nullptr;

namespace {

// The named columns of the row found by the code typed, or empty ones.
void preencheCriterio(plat::DataSet& q, const char* tabela, const char* chave, const char* codigo,
                      std::initializer_list<std::pair<const char*, const char*>> colunas) {
    // Read once before the loop, so the columns are all looked up by the same code while the row
    // is being written.
    const plat::Value valor = Campo(q, codigo).value();
    // In each pair the source column comes first and the row's column second: {"RAZAO_SOCIAL",
    // "EMPRESA"} reads RAZAO_SOCIAL from the table and stores it in EMPRESA. A null code skips the
    // look-up and empties the destinations, so an erased code doesn't leave the previous name or
    // id behind.
    for (const auto& [coluna, destino] : colunas) {
        Campo(q, destino)
            .setValue(valor.isNull() ? plat::Value()
                                     : frame::LookupValue(QString::fromLatin1(tabela),
                                                          QString::fromLatin1(coluna),
                                                          QString::fromLatin1(chave), {}, valor));
    }
}

}  // namespace

// The data source must be non-null and already have its dataset, since it is dereferenced here.
// The form keeps a reference to that dataset, which therefore has to outlive it.
TF_CriterioPagamentoComissao::TF_CriterioPagamentoComissao(QWidget* owner, plat::DataSource* lista)
    : TF_DetailGrid5(owner), lista_(*lista->dataSet()) {
    setObjectName(QStringLiteral("F_CriterioPagamentoComissao"));
    setCaption(QStringLiteral("Critério Pagamento Comissão"));
    F_CriterioPagamentoComissao = this;
    const auto edita = [&](const char* nome, const char* campo) {
        auto* e = new plat::DBEdit(QString::fromLatin1(nome), body());
        e->setDataField(lista, QString::fromLatin1(campo));
        return e;
    };
    const auto texto = [&](const char* nome, const char* campo) {
        auto* t = new plat::DBText(QString::fromLatin1(nome), body());
        t->setDataField(lista, QString::fromLatin1(campo));
        Destaca(t);
        return t;
    };
    // Captures only this, because the button handlers below keep a copy and run it long after the
    // constructor has returned. The two helpers above capture locals by reference and may be used
    // only inside the constructor.
    const auto pesquisa = [this](plat::DBEdit* e, const char* sql, const char* campo,
                                 std::function<void()> saida) {
        frame::PesquisaCampo c;
        c.edit = e;
        // Decoded as UTF-8 because the column titles in the SQL carry accents, as in "Código".
        c.sql = QString::fromUtf8(sql);
        c.campo = QString::fromLatin1(campo);
        c.saida = std::move(saida);
        frame::Pesquisa(lista_, c);
    };
    edtEspecie = edita("edtEspecie", "CODIGO_ESPECIE");
    btnEspecie = new plat::SpeedButton(QStringLiteral("btnEspecie"), QStringLiteral("..."), body());
    registry::LinhaRotulada(*this, "Espécie Título",
                            {edtEspecie, btnEspecie, texto("txtEspecie", "DESCRICAO")});
    edtPercentual = edita("edtPercentual", "PERCENTUAL_PAGAMENTO");
    registry::LinhaRotulada(*this, "% Pagamento", {edtPercentual});
    edtEntidade = edita("edtEntidade", "CODIGO_ENTIDADE");
    btnEntidade =
        new plat::SpeedButton(QStringLiteral("btnEntidade"), QStringLiteral("..."), body());
    registry::LinhaRotulada(*this, "Entidade",
                            {edtEntidade, btnEntidade, texto("txtEntidade", "NOME")});
    edtEmpresa = edita("edtEmpresa", "CODIGO_EMPRESA");
    btnEmpresa = new plat::SpeedButton(QStringLiteral("btnEmpresa"), QStringLiteral("..."), body());
    registry::LinhaRotulada(*this, "Empresa",
                            {edtEmpresa, btnEmpresa, texto("txtEmpresa", "EMPRESA")});
    bodyLayout()->addStretch();
    // The exit handler is passed twice: to the search, for a picked code, and to the field's own
    // wiring, for a typed one. Both ways must end in it, or the description would no longer match
    // the code.
    LigaPesquisa(
        edtEspecie, btnEspecie,
        [=, this] {
            pesquisa(edtEspecie,
                     "SELECT CODIGO_ESPECIE \"Código Espécie\", DESCRICAO \"Descrição\"\n"
                     "  FROM TALDA_FIN.ESPECIE_TITULO",
                     "CODIGO_ESPECIE", [this] { edtEspecieExit(); });
        },
        [this] { edtEspecieExit(); });
    LigaPesquisa(
        edtEntidade, btnEntidade,
        [=, this] {
            pesquisa(edtEntidade,
                     "SELECT CODIGO_ENTIDADE \"Código Entidade\", NOME \"Razão Social\"\n"
                     "  FROM TALDA_VEN.ENTIDADE",
                     "CODIGO_ENTIDADE", [this] { edtEntidadeExit(); });
        },
        [this] { edtEntidadeExit(); });
    LigaPesquisa(
        edtEmpresa, btnEmpresa,
        [=, this] {
            pesquisa(edtEmpresa,
                     "SELECT CODIGO_EMPRESA \"Código Empresa\", RAZAO_SOCIAL \"Razão Social\"\n"
                     "  FROM TALDA_FIS.EMPRESA",
                     "CODIGO_EMPRESA", [this] { edtEmpresaExit(); });
        },
        [this] { edtEmpresaExit(); });
    FirstTabField = edtEspecie;
}

TF_CriterioPagamentoComissao::~TF_CriterioPagamentoComissao() {
    // Cleared only if it still points here, so destroying an older form doesn't wipe the pointer
    // to a newer one.
    if (F_CriterioPagamentoComissao == this)
        F_CriterioPagamentoComissao = nullptr;
}

void TF_CriterioPagamentoComissao::edtEspecieExit() {
    // Besides the visible description it fills SEQUENCIAL_ESPECIE_TITULO, which has no control on
    // the form.
    if (lista_.editing())
        preencheCriterio(lista_, "TALDA_FIN.ESPECIE_TITULO", "CODIGO_ESPECIE", "CODIGO_ESPECIE",
                         {{"SEQUENCIAL_ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO"},
                          {"DESCRICAO", "DESCRICAO"}});
}

void TF_CriterioPagamentoComissao::edtEntidadeExit() {
    // ID_ENTIDADE is likewise set only through this look-up; the form shows just the code and the
    // name.
    if (lista_.editing())
        preencheCriterio(lista_, "TALDA_VEN.ENTIDADE", "CODIGO_ENTIDADE", "CODIGO_ENTIDADE",
                         {{"ID_ENTIDADE", "ID_ENTIDADE"}, {"NOME", "NOME"}});
}

void TF_CriterioPagamentoComissao::edtEmpresaExit() {
    if (lista_.editing())
        preencheCriterio(lista_, "TALDA_FIS.EMPRESA", "CODIGO_EMPRESA", "CODIGO_EMPRESA",
                         {{"RAZAO_SOCIAL", "EMPRESA"}});
}

}  // namespace roles
