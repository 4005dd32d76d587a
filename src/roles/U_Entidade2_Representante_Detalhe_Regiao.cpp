/*
 * Links an agent to a sales region, chosen in two steps: a sector first, then a region of that
 * sector. The form edits Q_Regiao_Venda, which belongs to the agent screen, and takes the agent
 * number from that screen too. Each search filters out what the agent already has, and the region
 * search depends on the sector stored in the row at that moment. After a code is typed or picked,
 * nomeRegiaoAgente fills in the matching name for display.
 */
#include "roles/U_Entidade2_Representante_Detalhe_Regiao.h"

#include "frame/Pesquisa.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "registry/LinhaRotulada.h"
#include "roles/TelaPapel.h"
#include "roles/U_Entidade2_Representante.h"

namespace roles {

TF_Entidade2_Representante_Detalhe_Regiao* F_Entidade2_Representante_Detalhe_Regiao = nullptr;

namespace {

// Copies the NOME of the row whose key equals the code in q into the field destino. The argument
// chave does double duty as field name in q and as key column of tabela, so the two must share a
// name. A null code clears the name without a look-up, and the function raises no error of its
// own.
void nomeRegiaoAgente(plat::DataSet& q, const char* tabela, const char* chave,
                      const char* destino) {
    // The callbacks may fire when a field is left during plain browsing, when the row cannot be
    // written.
    if (!q.editing())
        return;
    const plat::Value codigo = Campo(q, chave).value();
    Campo(q, destino)
        .setValue(codigo.isNull()
                      ? plat::Value()
                      : frame::LookupValue(QString::fromLatin1(tabela), QStringLiteral("NOME"),
                                           QString::fromLatin1(chave), {}, codigo));
}

}  // namespace

// The base is initialised from tela before tela_ is bound, so tela must be non-null and its region
// query already constructed.
TF_Entidade2_Representante_Detalhe_Regiao::TF_Entidade2_Representante_Detalhe_Regiao(
    QWidget* owner, TF_Entidade2_Representante* tela)
    : TF_DetalheListaAgente(owner, tela->Q_Regiao_Venda), tela_(*tela) {
    setObjectName(QStringLiteral("F_Entidade2_Representante_Detalhe_Regiao"));
    setCaption(QStringLiteral("Detalhes Entidade Região Venda"));
    F_Entidade2_Representante_Detalhe_Regiao = this;
    plat::DataSource* ds = &tela_.DS_Regiao_Venda;
    const auto edita = [&](const char* nome, const char* campo) {
        auto* e = new plat::DBEdit(QString::fromLatin1(nome), body());
        e->setDataField(ds, QString::fromLatin1(campo));
        return e;
    };
    // Creates a highlighted read-only text. The name fields are reached through the layout alone,
    // which is why no member keeps them.
    const auto texto = [&](const char* nome, const char* campo) {
        auto* t = new plat::DBText(QString::fromLatin1(nome), body());
        t->setDataField(ds, QString::fromLatin1(campo));
        Destaca(t);
        return t;
    };
    edtSetor = edita("edtSetor", "SEQUENCIAL_SETOR_VENDA");
    btnSetor = new plat::SpeedButton(QStringLiteral("btnSetor"), QStringLiteral("..."), body());
    registry::LinhaRotulada(*this, "Setor", {edtSetor, btnSetor, texto("txtSetor", "NOME_SETOR")});
    edtRegiao = edita("edtRegiao", "SEQUENCIAL_REGIAO_VENDA");
    btnRegiao = new plat::SpeedButton(QStringLiteral("btnRegiao"), QStringLiteral("..."), body());
    registry::LinhaRotulada(*this, "Região",
                            {edtRegiao, btnRegiao, texto("txtRegiao", "NOME_REGIAO")});
    bodyLayout()->addStretch();
    plat::DataSet& q = tela_.Q_Regiao_Venda;
    LigaPesquisa(
        edtSetor, btnSetor, [this] { btnSetorClick(); },
        [&q] {
            nomeRegiaoAgente(q, "TALDA_FIN.SETOR_VENDA", "SEQUENCIAL_SETOR_VENDA", "NOME_SETOR");
        });
    LigaPesquisa(
        edtRegiao, btnRegiao, [this] { btnRegiaoClick(); },
        [&q] {
            nomeRegiaoAgente(q, "TALDA_FIN.REGIAO_VENDA", "SEQUENCIAL_REGIAO_VENDA", "NOME_REGIAO");
        });
    FirstTabField = edtSetor;
}

TF_Entidade2_Representante_Detalhe_Regiao::~TF_Entidade2_Representante_Detalhe_Regiao() {
    // Leaves the pointer alone if another instance has registered itself in the meantime.
    if (F_Entidade2_Representante_Detalhe_Regiao == this)
        F_Entidade2_Representante_Detalhe_Regiao = nullptr;
}

// Sectors with a region the agent lacks, and sectors without any region.
QString TF_Entidade2_Representante_Detalhe_Regiao::SqlSetores() const {
    // The positive-number test belongs to the first branch alone; a sector without regions passes
    // through the second whatever its number. Suppose agent 7 is linked to regions 1 and 2 of
    // sector 5: the sector is offered if it also has region 3, and hidden if 1 and 2 are all it
    // has.
    return QStringLiteral(
               "SELECT S.NOME \"Descrição\", S.SEQUENCIAL_SETOR_VENDA \"Código\"\n"
               "  FROM TALDA_FIN.SETOR_VENDA S\n"
               " WHERE (S.SEQUENCIAL_SETOR_VENDA > 0 AND EXISTS (\n"
               "          SELECT 1 FROM TALDA_FIN.REGIAO_VENDA R\n"
               "           WHERE R.SEQUENCIAL_SETOR_VENDA = S.SEQUENCIAL_SETOR_VENDA\n"
               "             AND NOT EXISTS (SELECT 1 FROM TALDA_FIN.REGIAO_REPRESENTANTE RR\n"
               "                              WHERE RR.SEQUENCIAL_REGIAO_VENDA = "
               "R.SEQUENCIAL_REGIAO_VENDA\n"
               "                                AND RR.CODIGO_REPRESENTANTE = %1)))\n"
               "    OR NOT EXISTS (SELECT 1 FROM TALDA_FIN.REGIAO_VENDA R\n"
               "                    WHERE R.SEQUENCIAL_SETOR_VENDA = S.SEQUENCIAL_SETOR_VENDA)")
        .arg(tela_.codigoRepresentante());
}

void TF_Entidade2_Representante_Detalhe_Regiao::btnSetorClick() {
    frame::PesquisaCampo c;
    c.edit = edtSetor;
    c.sql = SqlSetores();
    // Points at the code, which is the second column of SqlSetores; the name comes first.
    c.resultado = 2;
    c.campo = QStringLiteral("SEQUENCIAL_SETOR_VENDA");
    plat::DataSet& q = tela_.Q_Regiao_Venda;
    c.saida = [&q] {
        nomeRegiaoAgente(q, "TALDA_FIN.SETOR_VENDA", "SEQUENCIAL_SETOR_VENDA", "NOME_SETOR");
    };
    frame::Pesquisa(q, c);
}

void TF_Entidade2_Representante_Detalhe_Regiao::btnRegiaoClick() {
    plat::DataSet& q = tela_.Q_Regiao_Venda;
    // A row without a sector searches with 0, so regions of other sectors are not listed. With
    // sector 5 in the row, the search shows regions of sector 5 that the agent lacks.
    const qint64 setor = Campo(q, "SEQUENCIAL_SETOR_VENDA").isNull()
                             ? 0
                             : Campo(q, "SEQUENCIAL_SETOR_VENDA").asInteger();
    frame::PesquisaCampo c;
    c.edit = edtRegiao;
    c.sql = QStringLiteral(
                "SELECT R.NOME \"Descrição\", R.SEQUENCIAL_REGIAO_VENDA \"Código\"\n"
                "  FROM TALDA_FIN.REGIAO_VENDA R\n"
                " WHERE R.SEQUENCIAL_SETOR_VENDA = %1\n"
                "   AND NOT EXISTS (SELECT 1 FROM TALDA_FIN.REGIAO_REPRESENTANTE RR\n"
                "                    WHERE RR.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA\n"
                "                      AND RR.CODIGO_REPRESENTANTE = %2)")
                .arg(setor)
                .arg(tela_.codigoRepresentante());
    c.resultado = 2;
    c.campo = QStringLiteral("SEQUENCIAL_REGIAO_VENDA");
    // A picked region goes through the same name look-up as a typed one, which keeps NOME_REGIAO
    // in step with the code.
    c.saida = [&q] {
        nomeRegiaoAgente(q, "TALDA_FIN.REGIAO_VENDA", "SEQUENCIAL_REGIAO_VENDA", "NOME_REGIAO");
    };
    frame::Pesquisa(q, c);
}

}  // namespace roles
