/*
 * Edits a rural property of an entity, with tabs for general and technical data and for its crops,
 * plots, partners, leases and land registrations. One table pairs display names with stored
 * columns and feeds the select, insert and update statements, so the three stay in step.
 * LigaConsulta binds the caller's query and comes before the form is shown; FormShow then opens
 * the five lists for the current property. Each list has its own editor form, which asks this one
 * for the property's key when a row is added, and a new property is saved before its first child
 * row. The look-up helpers in the propriedade namespace are shared with the crop editor.
 */
#include "registry/U_PropriedadeRuralDetalhe.h"

#include <QHBoxLayout>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "core/Error.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "frame/forms/U_PesquisaGlobal2.h"
#include "registry/U_PropriedadeRuralCulturaDetalhe.h"
#include "registry/U_PropriedadeRuralDetalheArrendatario.h"
#include "registry/U_PropriedadeRuralDetalheMatricula.h"
#include "registry/U_PropriedadeRuralSocioDetalhe.h"
#include "registry/U_PropriedadeRuralTalhaoDetalhe.h"
#include "ui/Dialogs.h"
#include "ui/Menus.h"

namespace registry {

TF_PropriedadeRuralDetalhe* F_PropriedadeRuralDetalhe = nullptr;

namespace {

// The property's stored columns under their display names, as the query
// reads them and the update object writes them.
const char* const kColunasPropriedade[][2] = {
    {"ID_PROPRIEDADE_RURAL", "ID_PROPRIEDADE_RURAL"},
    {"Propriedade Rural", "CODIGO_PROPRIEDADE_RURAL"},
    {"Nome", "NOME"},
    {"Cidade", "CIDADE"},
    {"Fone", "FONE"},
    {"Endereço", "ENDERECO"},
    {"UF", "UF"},
    {"CEP", "CEP"},
    {"Complemento", "COMPLEMENTO"},
    {"Celular", "CELULAR"},
    {"Inscrição Estadual", "INSCRICAO_ESTADUAL"},
    {"ID_ENTIDADE", "ID_ENTIDADE"},
    {"Cartório", "CARTORIO"},
    {"Cidade Cartório", "CIDADE_CARTORIO"},
    {"UF Cartório", "UF_CARTORIO"},
    {"Fone Cartório", "FONE_CARTORIO"},
    {"Área Total", "AREA_TOTAL"},
    {"Unidade Área", "UNIDADE_AREA"},
    {"Área Própria", "AREA_PROPRIA"},
    {"Área Arrendada", "AREA_ARRENDADA"},
    {"Produtos Usados", "PRODUTOS_USADOS"},
    {"Coordenada Geo-Referenciada", "COORDENADA_GEO_REFERENCIADA"},
    {"Produtividade", "PRODUTIVIDADE"},
    {"Unidade Produtividade", "UNIDADE_PRODUTIVIDADE"},
    {"Agronomo", "AGRONOMO"},
    {"Fone Agronomo", "FONE_AGRONOMO"},
    {"Celular Agronomo", "CELULAR_AGRONOMO"},
    {"Contato Agronomo", "CONTATO_AGRONOMO"},
    {"Plantio Direto", "PLANTIO_DIRETO"},
    {"Nível Tecnológico", "NIVEL_TECNOLOGICO"},
    {"Agricultura Precisão", "AGRICULTURA_PRECISAO"},
    {"Possui Agricultura Precisão", "POSSUI_AGRICULTURA_PRECISAO"},
    {"Responsável Técnico", "RESPONSAVEL_TECNICO"},
    {"Fone Responsável Técnico", "FONE_RESPONSAVEL_TECNICO"},
    {"Administrador", "ADMINISTRADOR"},
    {"Fone Administrador", "FONE_ADMINISTRADOR"},
    {"Comprador", "COMPRADOR"},
    {"Fone Comprador", "FONE_COMPRADOR"},
    {"Nome Grupo", "NOME_GRUPO"},
    {"Tipo Posse", "TIPO_POSSE"},
    {"ID_POSTO_COLETA", "ID_POSTO_COLETA"},
};

// Quotes the parameter name because display names hold blanks and accents: "Área Total" becomes
// :"Área Total".
QString parametroPropriedade(const char* nome) {
    return QStringLiteral(":\"") + QString::fromUtf8(nome) + QLatin1Char('"');
}

// Decodes the name as UTF-8, which accented field names such as "Endereço" need; reading them as
// Latin-1 would give a name the query does not have.
plat::Field& campoPropriedade(plat::DataSet& q, const char* nome) {
    return q.fieldByName(QString::fromUtf8(nome));
}

}  // namespace

// ---------------------------------------------------------------- shared look-ups

namespace propriedade {

// The code is the second column, so callers pass 2 as the result column to get the code rather
// than the description.
QString SqlUnidadeMedida() {
    return QStringLiteral(
        "SELECT descricao \"Descrição Unidade Medida\",        codigo_unidade_medida "
        "\"Unidade Medida\"   FROM TALDA_MAT.UNIDADE_MEDIDA \n"
        "ORDER BY \"Unidade Medida\"");
}

// Look-up for picking a crop, description first and code second; it is not the list of a
// property's crops, which the crop editor builds under the same method name.
QString SqlCultura() {
    return QStringLiteral(
        "SELECT descricao \"Descrição\",        codigo_cultura \"Cultura\"   FROM "
        "TALDA_AGR.CULTURA \nORDER BY \"Descrição\"");
}

QString SqlVariedade() {
    return QStringLiteral(
        "SELECT descricao \"Descrição\",        codigo_variedade \"Variedade\"   FROM "
        "TALDA_AGR.VARIEDADE \nORDER BY \"Descrição\"");
}

// Looks up the description for the code now in the data set and tells whether one was found. A
// blank code skips the database and counts as not found. The code is trimmed for the search, so "
// SP " is looked up as "SP", but the field itself is left as typed.
bool Descreve(plat::DataSet& q, const QString& campoCodigo, const QString& campoDescricao,
              const QString& tabela, const QString& colunaDescricao, const QString& colunaCodigo) {
    const QString codigo = q.fieldByName(campoCodigo).asString().trimmed();
    const plat::Value v = codigo.isEmpty() ? plat::Value()
                                           : frame::LookupValue(tabela, colunaDescricao,
                                                                colunaCodigo, QString(), codigo);
    // Outside editing a field cannot be written, so the result is just returned. While editing, a
    // null result is written too, which removes the description of a code typed before.
    if (q.editing())
        q.fieldByName(campoDescricao).setValue(v);
    return !v.isNull();
}

// Lets the user pick a row in the global search and stores the chosen column in campo. Only the
// code field is written, so callers refresh the description themselves when this returns true.
bool EscolheCodigo(plat::DataSet& q, const QString& campo, const QString& sql, int resultado,
                   int campoPadrao, bool porPalavra) {
    const plat::Value v = forms::F_PesquisaGlobal2->Open(
        sql, resultado, campoPadrao, 1, porPalavra ? forms::pgWordSearch : forms::pgSingle);
    // Without a choice the data set is left alone and is not even put into edit mode, so opening
    // and leaving the search marks nothing as changed.
    if (v.isNull())
        return false;
    if (!q.editing())
        q.edit();
    q.fieldByName(campo).setValue(v);
    return true;
}

// Stops a save when a code is missing or unknown. A blank code is an error only if obrigatorio; a
// non-blank one must be found in tabela. It returns normally when all is well and otherwise shows
// one message and throws, so callers need no result to test.
void ExigeCadastro(plat::DataSet& q, const QString& campo, const QString& rotulo,
                   const QString& tabela, const QString& colunaCodigo, bool obrigatorio) {
    const QString codigo = q.fieldByName(campo).asString().trimmed();
    QString erro;
    if (codigo.isEmpty()) {
        if (!obrigatorio)
            return;
        // With the label "UF" a blank field gives: Informe o campo "UF"!
        erro = QStringLiteral("Informe o campo \"%1\"!").arg(rotulo);
    } else if (frame::LookupValue(tabela, colunaCodigo, colunaCodigo, QString(), codigo).isNull()) {
        erro = QStringLiteral("%1 inexistente no cadastro!").arg(rotulo);
    }
    if (erro.isEmpty())
        return;
    plat::messageDlg(erro, plat::MsgType::Warning, plat::Btn::Ok);
    // The user has already been told, so the exception serves only to leave the whole chain of
    // callers, including the save that would follow.
    throw plat::SilentAbort();
}

// Puts several controls side by side in one row of the form. The layout must already belong to a
// widget or to an installed layout, since the row's holder takes its parent from it. The controls
// are reparented to that holder, whatever parent they were created with.
void Linha(QFormLayout* f, const QString& rotulo, std::initializer_list<QWidget*> controles) {
    auto* w = new QWidget(f->parentWidget());
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget* c : controles) {
        c->setParent(w);
        h->addWidget(c);
    }
    // The stretch takes up the spare width, so the controls stay together at the left.
    h->addStretch();
    f->addRow(rotulo, w);
}

// Creates the edit, search button and description of a code field and wires them together. F3 in
// the edit and a click on the button run the same search. The controls are returned unplaced;
// Linha puts them in a row.
CampoCodigo NovoCampoCodigo(QWidget* pai, const QString& nome, plat::DataSource* fonte,
                            const QString& campo, const QString& campoDescricao,
                            std::function<void()> exit, std::function<void()> busca) {
    // Drops the three letters of the "dbe" prefix: "dbeUnidadeArea" leaves "UnidadeArea", which
    // names the button sbUnidadeArea and the text txtUnidadeArea. A name with another prefix
    // length would be cut wrongly.
    const QString sufixo = nome.mid(3);
    CampoCodigo c;
    c.edit = new plat::DBEdit(nome, pai);
    c.edit->setDataField(fonte, campo);
    c.edit->onExit = [exit](QWidget&) { exit(); };
    c.edit->onKeyDown = [busca](QWidget&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3)
            busca();
    };
    c.botao = new plat::SpeedButton(QStringLiteral("sb") + sufixo, QStringLiteral("..."), pai);
    c.botao->onClick = [busca](QWidget&) { busca(); };
    c.descricao = new plat::DBText(QStringLiteral("txt") + sufixo, pai);
    c.descricao->setDataField(fonte, campoDescricao);
    return c;
}

// Adds whole calendar months: 31 January 2023 plus 1 month gives 28 February 2023, and 15 March
// 2023 plus 12 gives 15 March 2024. An invalid base date gives an invalid result.
QDate VencimentoArrendamento(const QDate& base, int meses) {
    // QDate clamps a day beyond the month's end to its last day.
    return base.addMonths(meses);
}

}  // namespace propriedade

// ---------------------------------------------------------------- the property

QString TF_PropriedadeRuralDetalhe::SqlPropriedade() {
    // Each table row becomes a column with its alias, for example P.AREA_TOTAL "Área Total".
    // Columns taken from the joined tables are added by hand below, because they are for display
    // and must stay out of the insert and update.
    QStringList colunas;
    for (const auto& c : kColunasPropriedade)
        colunas << QStringLiteral("P.%1 \"%2\"")
                       .arg(QString::fromLatin1(c[1]), QString::fromUtf8(c[0]));
    // All joins but the collection post's are inner ones: a property whose state, registry state
    // or unit has no match disappears from the list. This is what confere protects against before
    // saving.
    return QStringLiteral("SELECT /*PRG#4358*/ ") + colunas.join(QStringLiteral(",\n       ")) +
           QStringLiteral(
               ",\n"
               "       PC.CODIGO_POSTO_COLETA \"Código Posto Coleta\", PC.NOME_POSTO \"Nome "
               "Posto\",\n"
               "       UA.DESCRICAO \"Desc Unidade Area\", UP.DESCRICAO \"Desc Unidade "
               "Produtividade\",\n"
               "       E.NOME \"Desc Estado\", EC.NOME \"Desc Estado Cartório\"\n"
               "  FROM TALDA_AGR.PROPRIEDADE_RURAL P\n"
               "  JOIN TALDA_MAT.UNIDADE_MEDIDA UA ON UA.CODIGO_UNIDADE_MEDIDA = P.UNIDADE_AREA\n"
               "  JOIN TALDA_MAT.UNIDADE_MEDIDA UP\n"
               "    ON UP.CODIGO_UNIDADE_MEDIDA = P.UNIDADE_PRODUTIVIDADE\n"
               "  JOIN TALDA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = P.ID_ENTIDADE\n"
               "  JOIN TALDA_MAT.ESTADO E ON E.UF = P.UF\n"
               "  JOIN TALDA_MAT.ESTADO EC ON EC.UF = P.UF_CARTORIO\n"
               "  LEFT JOIN TALDA_AGR.POSTO_COLETA PC ON PC.ID_POSTO_COLETA = P.ID_POSTO_COLETA\n"
               " WHERE P.ID_ENTIDADE = :ID_ENTIDADE\n"
               " ORDER BY P.CODIGO_PROPRIEDADE_RURAL");
}

TF_PropriedadeRuralDetalhe::TF_PropriedadeRuralDetalhe(QWidget* owner)
    : forms::TF_DetailGrid2(owner) {
    setObjectName(QStringLiteral("F_PropriedadeRuralDetalhe"));
    setCaption(QStringLiteral("Propriedade Rural"));
    F_PropriedadeRuralDetalhe = this;

    // colunas and valores are filled in the same pass, so the nth value belongs to the nth column
    // of the insert. Adding a stored column to the table is enough to have it read, inserted and
    // updated.
    QStringList colunas, valores, atribuicoes;
    for (const auto& c : kColunasPropriedade) {
        colunas << QString::fromLatin1(c[1]);
        valores << parametroPropriedade(c[0]);
        // The key is inserted but never reassigned: an update sets the other columns and finds the
        // row by the key's old value.
        if (qstrcmp(c[1], "ID_PROPRIEDADE_RURAL") != 0)
            atribuicoes << QString::fromLatin1(c[1]) + QStringLiteral(" = ") +
                               parametroPropriedade(c[0]);
    }
    upd_Propriedade.insertSql().setText(
        QStringLiteral("INSERT /*PRG#4358*/ INTO TALDA_AGR.PROPRIEDADE_RURAL\n  (") +
        colunas.join(QStringLiteral(", ")) + QStringLiteral(")\nVALUES (") +
        valores.join(QStringLiteral(", ")) + QStringLiteral(")"));
    upd_Propriedade.modifySql().setText(
        QStringLiteral("UPDATE /*PRG#4358*/ TALDA_AGR.PROPRIEDADE_RURAL\n   SET ") +
        atribuicoes.join(QStringLiteral(",\n       ")) +
        QStringLiteral("\n WHERE ID_PROPRIEDADE_RURAL = :OLD_ID_PROPRIEDADE_RURAL"));
    upd_Propriedade.deleteSql().setText(
        QStringLiteral("DELETE /*PRG#4358*/ FROM TALDA_AGR.PROPRIEDADE_RURAL\n"
                       " WHERE ID_PROPRIEDADE_RURAL = :OLD_ID_PROPRIEDADE_RURAL"));

    PageControl1 = new plat::PageControl(QStringLiteral("PageControl1"), body());
    bodyLayout()->addWidget(PageControl1, 1);
    tsGeral = PageControl1->addPage(QStringLiteral("tsGeral"), QStringLiteral("Geral"));
    tsTecnico =
        PageControl1->addPage(QStringLiteral("tsTecnico"), QStringLiteral("Dados Técnicos"));
    tsCultura = PageControl1->addPage(QStringLiteral("tsCultura"), QStringLiteral("Cultura"));
    tsTalhao = PageControl1->addPage(QStringLiteral("tsTalhao"), QStringLiteral("Talhão"));
    tsSocios = PageControl1->addPage(QStringLiteral("tsSocios"), QStringLiteral("Sócios"));
    tsArrendatario =
        PageControl1->addPage(QStringLiteral("tsArrendatario"), QStringLiteral("Arrendatário"));
    tsMatriculas =
        PageControl1->addPage(QStringLiteral("tsMatriculas"), QStringLiteral("Matrículas"));
    // The pages must exist before these calls, as each one sets a layout on its tab. No query is
    // bound to dsPropriedade yet; the controls are attached by field name.
    montaGeral();
    montaTecnico();
    montaListas();

    // The editors are created once and reused for each add and change. The list buttons built
    // above reach them only when clicked, so creating them after the lists is harmless.
    F_Cultura = plat::Form::create<TF_PropriedadeRuralCulturaDetalhe>(this);
    F_Talhao = plat::Form::create<TF_PropriedadeRuralTalhaoDetalhe>(this);
    F_Socio = plat::Form::create<TF_PropriedadeRuralSocioDetalhe>(this);
    F_Arrendatario = plat::Form::create<TF_PropriedadeRuralDetalheArrendatario>(this);
    F_Matricula = plat::Form::create<TF_PropriedadeRuralDetalheMatricula>(this);
    // Passed as a function, so each editor reads the key when a row is inserted and not now, when
    // no property is loaded.
    const auto chaveAtual = [this] { return chave(); };
    F_Cultura->LigaConsulta(Q_Cultura, chaveAtual);
    F_Talhao->LigaConsulta(Q_Talhao, chaveAtual);
    F_Socio->LigaConsulta(Q_Socio, chaveAtual);
    F_Arrendatario->LigaConsulta(Q_Arrendatario, chaveAtual);
    F_Matricula->LigaConsulta(Q_Matricula, chaveAtual);
    FirstTabField = dbeNome;
    resize(760, 560);
}

// Members are destroyed before the base class deletes its child widgets. Left to that order, the
// grids would outlive the data sources and queries they show, so the body is deleted by hand
// first.
TF_PropriedadeRuralDetalhe::~TF_PropriedadeRuralDetalhe() {
    // The grids go before the lists they show.
    delete body();
    if (F_PropriedadeRuralDetalhe == this)
        F_PropriedadeRuralDetalhe = nullptr;
}

// Builds the first tab: identification, address, kind of tenure, collection post and registry
// office. The exit handlers and searches attached here depend on a bound query, so they must not
// run before LigaConsulta.
void TF_PropriedadeRuralDetalhe::montaGeral() {
    using namespace propriedade;
    auto* f = new QFormLayout(tsGeral);
    // Control names are plain ASCII, while field names carry accents and have to be decoded as
    // UTF-8.
    const auto edit = [this](const char* nome, const char* campo) {
        auto* e = new plat::DBEdit(QString::fromLatin1(nome), tsGeral);
        e->setDataField(&dsPropriedade, QString::fromUtf8(campo));
        return e;
    };
    dbeCodigo = edit("dbeCodigo", "Propriedade Rural");
    // The user cannot type the code; novaPropriedade assigns it from the sequence.
    dbeCodigo->setReadOnly(true);
    Linha(f, QStringLiteral("Código"), {dbeCodigo});
    dbeNome = edit("dbeNome", "Nome");
    Linha(f, QStringLiteral("Nome"), {dbeNome});
    dbeCEP = edit("dbeCEP", "CEP");
    dbeCEP->onExit = [this](QWidget&) { dbeCEPExit(); };
    sbCEP = new plat::SpeedButton(QStringLiteral("sbCEP"), QStringLiteral("..."), tsGeral);
    sbCEP->setToolTip(QStringLiteral("Consulta CEP"));
    sbCEP->onClick = [this](QWidget&) { sbCEPClick(); };
    dbeCEP->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3)
            sbCEPClick();
    };
    Linha(f, QStringLiteral("CEP"), {dbeCEP, sbCEP});
    dbeEndereco = edit("dbeEndereco", "Endereço");
    Linha(f, QStringLiteral("Endereço"), {dbeEndereco});
    dbeComplemento = edit("dbeComplemento", "Complemento");
    Linha(f, QStringLiteral("Complemento"), {dbeComplemento});
    dbeCidade = edit("dbeCidade", "Cidade");
    // Placed on the city's row. The description's object is named txtUF after the edit, although
    // the member that keeps it is txtEstado.
    CampoCodigo uf = NovoCampoCodigo(
        tsGeral, QStringLiteral("dbeUF"), &dsPropriedade, QStringLiteral("UF"),
        QStringLiteral("Desc Estado"), [this] { dbeUFExit(); }, [this] { sbUFClick(); });
    dbeUF = uf.edit, sbUF = uf.botao, txtEstado = uf.descricao;
    Linha(f, QStringLiteral("Cidade"), {dbeCidade, uf.edit, uf.botao, uf.descricao});
    dbeFone = edit("dbeFone", "Fone");
    dbeCelular = edit("dbeCelular", "Celular");
    Linha(f, QStringLiteral("Fone"), {dbeFone, new QLabel(QStringLiteral("Celular")), dbeCelular});
    dbeInscricaoEstadual = edit("dbeInscricaoEstadual", "Inscrição Estadual");
    Linha(f, QStringLiteral("Inscrição Estadual"), {dbeInscricaoEstadual});
    rgTipoPosse = new plat::DBRadioGroup(QStringLiteral("rgTipoPosse"),
                                         QStringLiteral("Tipo Posse"), tsGeral);
    rgTipoPosse->setItems({QStringLiteral("Proprietário"), QStringLiteral("Arrendatário")}, 2);
    // Same order as the labels: the first stores P, the second A. FormShow compares the stored
    // letter and rgTipoPosseClick the position, so reordering the items means changing both.
    rgTipoPosse->values = {QStringLiteral("P"), QStringLiteral("A")};
    rgTipoPosse->setDataField(&dsPropriedade, QStringLiteral("Tipo Posse"));
    // The control arrives with a click handler of its own. It is saved and called first, because
    // assigning onClick alone would replace it and lose what it does.
    const plat::Control::Handler escreve = rgTipoPosse->onClick;
    rgTipoPosse->onClick = [this, escreve](QWidget& w) {
        escreve(w);
        rgTipoPosseClick();
    };
    f->addRow(rgTipoPosse);

    // The collection post, for a farming company only.
    pnlPostoColeta = new plat::Panel(QStringLiteral("pnlPostoColeta"), tsGeral);
    auto* fp = new QFormLayout(pnlPostoColeta);
    fp->setContentsMargins(0, 0, 0, 0);
    // The code and name shown here come from a join and are not stored columns. What is saved is
    // ID_POSTO_COLETA, which propriedadeAntesDeGravar works out from the code.
    CampoCodigo posto = NovoCampoCodigo(
        pnlPostoColeta, QStringLiteral("dbePostoColeta"), &dsPropriedade,
        QStringLiteral("Código Posto Coleta"), QStringLiteral("Nome Posto"),
        [this] { dbePostoColetaExit(); }, [this] { sbPostoColetaClick(); });
    dbePostoColeta = posto.edit, sbPostoColeta = posto.botao, txtNomePosto = posto.descricao;
    Linha(fp, QStringLiteral("Posto Coleta"), {posto.edit, posto.botao, posto.descricao});
    // The whole row sits in one panel, so FormShow can hide or show edit, button and name
    // together.
    f->addRow(pnlPostoColeta);

    auto* cartorio =
        new plat::GroupBox(QStringLiteral("gbCartorio"), QStringLiteral("Cartório"), tsGeral);
    auto* fc = new QFormLayout(cartorio);
    // Differs from the helper above only in the parent, so these edits belong to the registry
    // group box.
    const auto editCartorio = [this, cartorio](const char* nome, const char* campo) {
        auto* e = new plat::DBEdit(QString::fromLatin1(nome), cartorio);
        e->setDataField(&dsPropriedade, QString::fromUtf8(campo));
        return e;
    };
    dbeCartorio = editCartorio("dbeCartorio", "Cartório");
    Linha(fc, QStringLiteral("Cartório"), {dbeCartorio});
    dbeCidadeCartorio = editCartorio("dbeCidadeCartorio", "Cidade Cartório");
    CampoCodigo ufc = NovoCampoCodigo(
        cartorio, QStringLiteral("dbeUFCartorio"), &dsPropriedade, QStringLiteral("UF Cartório"),
        QStringLiteral("Desc Estado Cartório"), [this] { dbeUFCartorioExit(); },
        [this] { sbUFCartorioClick(); });
    dbeUFCartorio = ufc.edit, sbUFCartorio = ufc.botao, txtEstadoCartorio = ufc.descricao;
    Linha(fc, QStringLiteral("Cidade"), {dbeCidadeCartorio, ufc.edit, ufc.botao, ufc.descricao});
    dbeFoneCartorio = editCartorio("dbeFoneCartorio", "Fone Cartório");
    Linha(fc, QStringLiteral("Fone"), {dbeFoneCartorio});
    f->addRow(cartorio);
}

// Builds the technical tab: areas, productivity, farming practice and the people who work on the
// property. Edits that no other method uses are not kept in members; their parent widgets own
// them.
void TF_PropriedadeRuralDetalhe::montaTecnico() {
    using namespace propriedade;
    auto* f = new QFormLayout(tsTecnico);
    const auto edit = [this](const char* nome, const char* campo) {
        auto* e = new plat::DBEdit(QString::fromLatin1(nome), tsTecnico);
        e->setDataField(&dsPropriedade, QString::fromUtf8(campo));
        return e;
    };
    dbeAreaTotal = edit("dbeAreaTotal", "Área Total");
    CampoCodigo ua = NovoCampoCodigo(
        tsTecnico, QStringLiteral("dbeUnidadeArea"), &dsPropriedade, QStringLiteral("Unidade Área"),
        QStringLiteral("Desc Unidade Area"), [this] { dbeUnidadeAreaExit(); },
        [this] { sbUnidadeAreaClick(); });
    dbeUnidadeArea = ua.edit, sbUnidadeArea = ua.botao, txtUnidadeArea = ua.descricao;
    Linha(f, QStringLiteral("Área Total"), {dbeAreaTotal, ua.edit, ua.botao, ua.descricao});
    dbeAreaPropria = edit("dbeAreaPropria", "Área Própria");
    dbeAreaArrendada = edit("dbeAreaArrendada", "Área Arrendada");
    Linha(f, QStringLiteral("Área Própria"),
          {dbeAreaPropria, new QLabel(QStringLiteral("Área Arrendada")), dbeAreaArrendada});
    dbeProdutividade = edit("dbeProdutividade", "Produtividade");
    CampoCodigo up = NovoCampoCodigo(
        tsTecnico, QStringLiteral("dbeUnidadeProdutividade"), &dsPropriedade,
        QStringLiteral("Unidade Produtividade"), QStringLiteral("Desc Unidade Produtividade"),
        [this] { dbeUnidadeProdutividadeExit(); }, [this] { sbUnidadeProdutividadeClick(); });
    dbeUnidadeProdutividade = up.edit, sbUnidadeProdutividade = up.botao,
    txtUnidadeProdutividade = up.descricao;
    Linha(f, QStringLiteral("Produtividade"), {dbeProdutividade, up.edit, up.botao, up.descricao});
    // One labelled edit on a row of its own; the edit's pointer is dropped once it has been
    // placed.
    const auto texto = [&](const char* nome, const char* campo, const char* rotulo) {
        Linha(f, QString::fromUtf8(rotulo), {edit(nome, campo)});
    };
    texto("dbeProdutosUsados", "Produtos Usados", "Produtos Usados");
    texto("dbeCoordenada", "Coordenada Geo-Referenciada", "Coordenada Geo-Referenciada");
    cbPlantioDireto = new plat::DBCheckBox(QStringLiteral("cbPlantioDireto"),
                                           QStringLiteral("Plantio Direto"), tsTecnico);
    cbPossuiAgriculturaPrecisao =
        new plat::DBCheckBox(QStringLiteral("cbPossuiAgriculturaPrecisao"),
                             QStringLiteral("Possui Agricultura Precisão"), tsTecnico);
    for (auto [cb, campo] :
         {std::pair{cbPlantioDireto, "Plantio Direto"},
          std::pair{cbPossuiAgriculturaPrecisao, "Possui Agricultura Precisão"}}) {
        // Stored as 1 and 0. novaPropriedade starts both fields at 0, so a new property shows the
        // boxes unticked instead of undefined.
        cb->valueChecked = QStringLiteral("1");
        cb->valueUnchecked = QStringLiteral("0");
        cb->setDataField(&dsPropriedade, QString::fromUtf8(campo));
    }
    Linha(f, QString(), {cbPlantioDireto, cbPossuiAgriculturaPrecisao});
    texto("dbeNivelTecnologico", "Nível Tecnológico", "Nível Tecnológico");
    texto("dbeAgriculturaPrecisao", "Agricultura Precisão", "Agricultura Precisão");
    // The professionals who work on the property.
    const char* const pessoas[][4] = {
        {"dbeAgronomo", "Agronomo", "dbeFoneAgronomo", "Fone Agronomo"},
        {"dbeResponsavelTecnico", "Responsável Técnico", "dbeFoneResponsavelTecnico",
         "Fone Responsável Técnico"},
        {"dbeAdministrador", "Administrador", "dbeFoneAdministrador", "Fone Administrador"},
        {"dbeComprador", "Comprador", "dbeFoneComprador", "Fone Comprador"},
    };
    // Each entry gives control and field for the person, then control and field for the phone; the
    // person's field name doubles as the row's label.
    for (const auto& p : pessoas)
        Linha(f, QString::fromUtf8(p[1]),
              {edit(p[0], p[1]), new QLabel(QStringLiteral("Fone")), edit(p[2], p[3])});
    Linha(f, QStringLiteral("Celular Agronomo"), {edit("dbeCelularAgronomo", "Celular Agronomo")});
    Linha(f, QStringLiteral("Contato Agronomo"), {edit("dbeContatoAgronomo", "Contato Agronomo")});
}

// Builds one list tab: a button bar above a read-only grid, with an optional popup menu. botoes
// must hold at most three entries in the order add, change, delete, because captions and shortcuts
// are taken by position. A null menu leaves the popup out.
plat::DBGrid* TF_PropriedadeRuralDetalhe::lista(
    plat::TabSheet* aba, const char* grade, plat::DataSource* fonte,
    const std::vector<plat::GridColumn>& colunas,
    const std::vector<std::pair<const char*, std::function<void()>>>& botoes, const char* menu) {
    // This becomes the tab's own layout; montaListas later relies on its type to add a row below
    // the partners' grid.
    auto* v = new QVBoxLayout(aba);
    auto* barra = new QWidget(aba);
    auto* h = new QHBoxLayout(barra);
    h->setContentsMargins(0, 0, 0, 0);
    static const char* const kLegendas[] = {"&Adiciona", "&Modifica", "&Exclui"};
    static const char* const kItens[][2] = {
        {"Adiciona", "Ins"}, {"Modifica", "Enter"}, {"Exclui", "Ctrl+Del"}};
    auto* g = new plat::DBGrid(QString::fromLatin1(grade), aba);
    g->setColumns(colunas);
    g->setDataSource(fonte);
    g->setReadOnly(true);
    g->onTitleClick = [](plat::DBGrid& grid, const plat::GridColumn& c) {
        forms::CliqueTituloGrid(grid, c);
    };
    plat::PopupMenu* popup = menu ? new plat::PopupMenu(QString::fromLatin1(menu), g) : nullptr;
    for (size_t i = 0; i < botoes.size(); ++i) {
        auto* b = new plat::SpeedButton(QString::fromLatin1(botoes[i].first),
                                        QString::fromLatin1(kLegendas[i]), barra);
        // Copied into the handler, since botoes is a temporary of the caller and is gone when the
        // button is clicked.
        const std::function<void()> acao = botoes[i].second;
        b->onClick = [acao](QWidget&) { acao(); };
        h->addWidget(b);
        // Position 1 is the change button, so a double click on a row opens it for change. Going
        // through the button keeps a disabled one from being bypassed.
        if (i == 1) {
            g->onDblClick = [b](QWidget&) {
                if (b->isEnabled())
                    b->click();
            };
        }
        // The item's name joins menu and action: "PopupCultura" and "Exclui" give
        // PopupCulturaExclui. Like the double click, the item presses the button and respects its
        // disabled state.
        if (popup)
            popup->addItem(QString::fromLatin1(menu) + QString::fromLatin1(kItens[i][0]),
                           QString::fromLatin1(kLegendas[i]), QString::fromLatin1(kItens[i][1]),
                           [b] {
                               if (b->isEnabled())
                                   b->click();
                           });
    }
    if (popup)
        plat::attachPopup(g, popup);
    h->addStretch();
    v->addWidget(barra);
    v->addWidget(g, 1);
    return g;
}

// Creates the five list tabs through lista, giving each its columns and its add, change and delete
// methods in that order. A column with one argument uses the field name as its title.
void TF_PropriedadeRuralDetalhe::montaListas() {
    using C = plat::GridColumn;
    grdCultura = lista(tsCultura, "grdCultura", &dsCultura,
                       {C(QStringLiteral("Cultura")), C(QStringLiteral("Variedade")),
                        C(QStringLiteral("Área Plantio")),
                        C(QStringLiteral("Unidade Plantio"), QStringLiteral("Un"), 40),
                        C(QStringLiteral("Safra / Safrinha"))},
                       {{"B_AdicionaCultura", [this] { AdicionaCultura(); }},
                        {"B_ModificaCultura", [this] { ModificaCultura(); }},
                        {"B_ExcluiCultura", [this] { ExcluiCultura(); }}},
                       "PopupCultura");
    grdTalhao = lista(
        tsTalhao, "grdTalhao", &dsTalhao,
        {C(QStringLiteral("Nome")), C(QStringLiteral("Área")), C(QStringLiteral("Unidade Área")),
         C(QStringLiteral("Coordenada Geo Referenciada"), QStringLiteral("Coord. Geo Referenciada"),
           160)},
        {{"B_AdicionaTalhao", [this] { AdicionaTalhao(); }},
         {"B_ModificaTalhao", [this] { ModificaTalhao(); }},
         {"B_ExcluiTalhao", [this] { ExcluiTalhao(); }}},
        "PopupTalhao");
    grdSocio = lista(tsSocios, "grdSocio", &dsSocio,
                     {C(QStringLiteral("Nome"), QString(), 200), C(QStringLiteral("Documento")),
                      C(QStringLiteral("Percentual do Capital"))},
                     {{"B_AdicionaSocio", [this] { AdicionaSocio(); }},
                      {"B_ModificaSocio", [this] { ModificaSocio(); }},
                      {"B_ExcluiSocio", [this] { ExcluiSocio(); }}},
                     "PopupSocio");
    // The group's name is a field of the property, not of a partner, so it is bound to
    // dsPropriedade and saved with the property.
    dbeNomeGrupo = new plat::DBEdit(QStringLiteral("dbeNomeGrupo"), tsSocios);
    dbeNomeGrupo->setDataField(&dsPropriedade, QStringLiteral("Nome Grupo"));
    auto* grupo = new QWidget(tsSocios);
    auto* hg = new QHBoxLayout(grupo);
    hg->setContentsMargins(0, 0, 0, 0);
    hg->addWidget(new QLabel(QStringLiteral("Nome do Grupo"), grupo));
    dbeNomeGrupo->setParent(grupo);
    hg->addWidget(dbeNomeGrupo, 1);
    // Works only after lista has given this tab its vertical layout; moved above that call,
    // layout() would be null.
    static_cast<QVBoxLayout*>(tsSocios->layout())->addWidget(grupo);
    grdArrendatario = lista(
        tsArrendatario, "grdArrendatario", &dsArrendatario,
        {C(QStringLiteral("VALIDADE_CONTRATO"), QStringLiteral("Validade Contrato (mês)")),
         C(QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("Vencimento")),
         C(QStringLiteral("NUMERO_REGISTRO"), QStringLiteral("Número do Registro")),
         C(QStringLiteral("NOME_PROPRIETARIO_ARRENDATARIO"), QStringLiteral("Arrendatário"), 200),
         C(QStringLiteral("VALOR_CUSTO_CONTRATO"), QStringLiteral("Valor Contrato"))},
        {{"B_AdicionaArrendatario", [this] { AdicionaArrendatario(); }},
         {"B_ModificaArrendatario", [this] { ModificaArrendatario(); }},
         {"B_ExcluiArrendatario", [this] { ExcluiArrendatario(); }}},
        nullptr);
    grdMatricula =
        lista(tsMatriculas, "grdMatricula", &dsMatricula,
              {C(QStringLiteral("NUMERO_MATRICULA"), QStringLiteral("Número da Matrícula")),
               C(QStringLiteral("AREA_PLANTADA"), QStringLiteral("Área Plantada")),
               C(QStringLiteral("AREA_TOTAL"), QStringLiteral("Área Total"))},
              {{"B_AdicionaMatricula", [this] { AdicionaMatricula(); }},
               {"B_ModificaMatricula", [this] { ModificaMatricula(); }},
               {"B_ExcluiMatricula", [this] { ExcluiMatricula(); }}},
              nullptr);
}

// Turns the caller's query into this form's table: sets its SQL, makes it save through
// upd_Propriedade and hooks the new-row and before-post steps. entidade is called for each new
// property and gives the key of its owner.
void TF_PropriedadeRuralDetalhe::LigaConsulta(plat::Query& q,
                                              std::function<plat::Value()> entidade) {
    entidade_ = std::move(entidade);
    q.sql().setText(SqlPropriedade());
    q.setCachedUpdates(true);
    q.setUpdateObject(&upd_Propriedade);
    q.afterInsert = [this](plat::DataSet&) { novaPropriedade(); };
    q.beforePost = [this](plat::DataSet&) { propriedadeAntesDeGravar(); };
    dsPropriedade.setDataSet(&q);
}

// Fills in a freshly inserted property. The key is taken from the sequence at once, so chave() can
// already return it while the row is unsaved.
void TF_PropriedadeRuralDetalhe::novaPropriedade() {
    plat::DataSet& q = *dsPropriedade.dataSet();
    const plat::Value id(
        frame::NextSequenceValue(QStringLiteral("TALDA_AGR.SQ_PROPRIEDADE_RURAL")));
    campoPropriedade(q, "ID_PROPRIEDADE_RURAL").setValue(id);
    // The visible code starts equal to the key: if the sequence gives 512, both fields hold 512.
    campoPropriedade(q, "Propriedade Rural").setValue(id);
    if (entidade_)
        campoPropriedade(q, "ID_ENTIDADE").setValue(entidade_());
    campoPropriedade(q, "Plantio Direto").setValue(plat::Value(0));
    campoPropriedade(q, "Possui Agricultura Precisão").setValue(plat::Value(0));
    // Owned by default, so the leases tab is hidden when a new property is first shown.
    campoPropriedade(q, "Tipo Posse").setValue(QStringLiteral("P"));
    campoPropriedade(q, "Área Arrendada").setValue(plat::Value(0));
}

// Runs before each post and replaces the typed collection post code by the key that is actually
// stored. A blank code stores null, which detaches the property from its former post.
void TF_PropriedadeRuralDetalhe::propriedadeAntesDeGravar() {
    plat::DataSet& q = *dsPropriedade.dataSet();
    const QString posto = campoPropriedade(q, "Código Posto Coleta").asString().trimmed();
    campoPropriedade(q, "ID_POSTO_COLETA")
        .setValue(posto.isEmpty() ? plat::Value()
                                  : frame::LookupValue(QStringLiteral("TALDA_AGR.POSTO_COLETA"),
                                                       QStringLiteral("ID_POSTO_COLETA"),
                                                       QStringLiteral("CODIGO_POSTO_COLETA"),
                                                       QString(), posto));
}

// A property the list could not show (a state or unit it does not know) is
// not saved: checked before the transaction, so a refusal undoes nothing.
void TF_PropriedadeRuralDetalhe::confere() {
    // Every field checked here feeds an inner join in SqlPropriedade. The first failure throws, so
    // the user sees one message at a time. The collection post is a left join and cannot hide the
    // property.
    plat::DataSet& q = *dsPropriedade.dataSet();
    using propriedade::ExigeCadastro;
    ExigeCadastro(q, QStringLiteral("UF"), QStringLiteral("UF"), QStringLiteral("TALDA_MAT.ESTADO"),
                  QStringLiteral("UF"));
    ExigeCadastro(q, QStringLiteral("UF Cartório"), QStringLiteral("UF Cartório"),
                  QStringLiteral("TALDA_MAT.ESTADO"), QStringLiteral("UF"));
    for (const QString& u :
         {QStringLiteral("Unidade Área"), QStringLiteral("Unidade Produtividade")})
        ExigeCadastro(q, u, u, QStringLiteral("TALDA_MAT.UNIDADE_MEDIDA"),
                      QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
}

// Saves the property from the editor's own save action. confere throws on a bad code, and
// saveAndCommit is then not reached.
void TF_PropriedadeRuralDetalhe::Grava() {
    ExecutaOnExit();
    confere();
    saveAndCommit();
}

// Saves in the middle of the work, for the sake of a child list. The same steps as Grava, but the
// property goes back into edit mode afterwards so the user can carry on with its fields.
void TF_PropriedadeRuralDetalhe::GravaPropriedade() {
    ExecutaOnExit();
    confere();
    saveAndCommit();
    MainTable->edit();
}

void TF_PropriedadeRuralDetalhe::gravaSeNova() {
    // Child rows refer to the property's key, so the property has to be in the database before
    // them. An existing property passes straight through, even with unsaved changes.
    if (MainTable && MainTable->state() == plat::DataSet::State::Insert)
        GravaPropriedade();
}

// Gives the current property's key, or null when no query is bound, it is closed or it has no row.
plat::Value TF_PropriedadeRuralDetalhe::chave() const {
    const plat::DataSet* q = dsPropriedade.dataSet();
    // An empty query that is inserting still counts: the first property of an entity has its key
    // before any row is stored.
    if (!q || !q->active() || (q->isEmpty() && q->state() != plat::DataSet::State::Insert))
        return plat::Value();
    return q->fieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL")).value();
}

// Reads a list again for the current property. Closing first lets the new key take effect on
// opening. With a null key the crop list comes back empty, since no row equals NULL.
void TF_PropriedadeRuralDetalhe::reabre(plat::Query& q) {
    q.close();
    q.paramByName(QStringLiteral("ID_PROPRIEDADE_RURAL")).setValue(chave());
    q.open();
}

// Brings the five lists to the property now current; without this they would go on showing the
// rows of the one edited before.
void TF_PropriedadeRuralDetalhe::AbreListas() {
    for (plat::Query* q : {&Q_Cultura, &Q_Talhao, &Q_Socio, &Q_Arrendatario, &Q_Matricula})
        reabre(*q);
}

// Prepares the window for the property about to be edited: first tab in front, lists reread, and
// optional parts shown or hidden from its data. The query must be bound and open by now.
void TF_PropriedadeRuralDetalhe::FormShow() {
    TF_DetailGrid2::FormShow();
    PageControl1->setActivePage(tsGeral);
    AbreListas();
    plat::DataSet& q = *dsPropriedade.dataSet();
    // Leases are shown only for a property held as tenant, stored as A.
    tsArrendatario->setTabVisible(campoPropriedade(q, "Tipo Posse").asString() ==
                                  QLatin1String("A"));
    // The kind of tenure can be chosen while the property is new; for an existing one it is fixed.
    rgTipoPosse->setEnabled(q.state() == plat::DataSet::State::Insert);
    const plat::Value empresa = frame::CurrentCompany();
    // Without a current company the test stops at isNull, so no line of business is looked up and
    // the panel stays hidden.
    pnlPostoColeta->setVisible(!empresa.isNull() &&
                               frame::RamoAtividadeEmpresa(qint64(empresa.toDouble())) ==
                                   QLatin1String("AGRI"));
}

// Follows the choice as it is clicked: position 1 is Arrendatário, the item stored as A.
void TF_PropriedadeRuralDetalhe::rgTipoPosseClick() {
    tsArrendatario->setTabVisible(rgTipoPosse->itemIndex() == 1);
}

// ---------------------------------------------------------------- exits and searches

bool TF_PropriedadeRuralDetalhe::dbeCEPExit() {
    // Completes the address from the typed postcode. Returns false only when the postcode is
    // unknown; a blank one, or a property not being edited, counts as fine because there is
    // nothing to fill in.
    plat::DataSet& q = *dsPropriedade.dataSet();
    if (!q.editing())
        return true;
    QString cep = campoPropriedade(q, "CEP").asString().trimmed();
    if (cep.isEmpty())
        return true;
    // Kept with its dash, as the postcode table keeps it.
    static const QRegularExpression oitoDigitos(QStringLiteral("^(\\d{5})(\\d{3})$"));
    // "12345678" splits into "12345" and "678" and becomes "12345-678". Anything else, including a
    // code already typed with its dash, is searched unchanged.
    const QRegularExpressionMatch m = oitoDigitos.match(cep);
    if (m.hasMatch()) {
        cep = m.captured(1) + QLatin1Char('-') + m.captured(2);
        campoPropriedade(q, "CEP").setValue(cep);
    }
    plat::Query c;
    c.sql().setText(
        QStringLiteral("SELECT CEP.LOGRADOURO, C.DESCRICAO, C.UF FROM TALDA_FIN.CEP\n"
                       "  LEFT JOIN TALDA_FIN.CIDADE C ON C.ID_CIDADE = CEP.CODIGO_CIDADE\n"
                       " WHERE CEP.CEP = :CEP"));
    c.paramByName(QStringLiteral("CEP")).setAsString(cep);
    c.open();
    // An unknown postcode changes none of the address fields. The focus is moved on to the state
    // registration.
    if (c.isEmpty()) {
        plat::messageDlg(QStringLiteral("Cep inexistente no cadastro!"), plat::MsgType::Error,
                         plat::Btn::Ok);
        dbeInscricaoEstadual->setFocus();
        return false;
    }
    // A street already typed is kept, as it may hold more than the table does, such as a number.
    // City and state are always taken from the postcode.
    if (campoPropriedade(q, "Endereço").asString().trimmed().isEmpty())
        campoPropriedade(q, "Endereço")
            .setValue(c.fieldByName(QStringLiteral("LOGRADOURO")).value());
    campoPropriedade(q, "Cidade").setValue(c.fieldByName(QStringLiteral("DESCRICAO")).value());
    campoPropriedade(q, "UF").setValue(c.fieldByName(QStringLiteral("UF")).value());
    // The state was set by code and not typed, so its exit handler is called by hand to refresh
    // the name beside it.
    dbeUFExit();
    return true;
}

// Picks a postcode by word search and then fills in the address exactly as if it had been typed.
// The query joins postcode and city strictly, so postcodes without a city are not offered.
void TF_PropriedadeRuralDetalhe::sbCEPClick() {
    const plat::Value v = forms::F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT CEP.CEP \"CEP\", CEP.LOGRADOURO \"Logradouro\", C.DESCRICAO "
                       "\"Cidade\", C.UF \"Estado\" FROM TALDA_FIN.CEP, TALDA_FIN.CIDADE C where "
                       "cep.codigo_cidade = c.id_cidade "),
        1, 1, 1, forms::pgWordSearch);
    plat::DataSet& q = *dsPropriedade.dataSet();
    if (!v.isNull()) {
        // Edit mode must come first: the field could not be set without it, and dbeCEPExit would
        // return at once.
        if (!q.editing())
            q.edit();
        campoPropriedade(q, "CEP").setValue(v);
        dbeCEPExit();
    }
    dbeUFExit();
}

// Shared by the two state fields, the property's and the registry's. Here the code is the first
// column, hence result 1, while 2 points at the name as the default field. The name is refreshed
// only after a choice.
void TF_PropriedadeRuralDetalhe::buscaEstado(plat::DBEdit* edit, const QString& campo,
                                             const QString& descricao) {
    edit->setFocus();
    if (propriedade::EscolheCodigo(
            *dsPropriedade.dataSet(), campo,
            QStringLiteral("Select uf \"Código\", Nome \"Descrição\" from Talda_Mat.Estado"), 1, 2,
            true))
        propriedade::Descreve(*dsPropriedade.dataSet(), campo, descricao,
                              QStringLiteral("TALDA_MAT.ESTADO"), QStringLiteral("NOME"),
                              QStringLiteral("UF"));
}

// Refreshes the state's name; also called after a postcode has set the state. An unknown code just
// blanks the name, and confere refuses it at saving.
void TF_PropriedadeRuralDetalhe::dbeUFExit() {
    propriedade::Descreve(*dsPropriedade.dataSet(), QStringLiteral("UF"),
                          QStringLiteral("Desc Estado"), QStringLiteral("TALDA_MAT.ESTADO"),
                          QStringLiteral("NOME"), QStringLiteral("UF"));
}

void TF_PropriedadeRuralDetalhe::dbeUFCartorioExit() {
    propriedade::Descreve(*dsPropriedade.dataSet(), QStringLiteral("UF Cartório"),
                          QStringLiteral("Desc Estado Cartório"),
                          QStringLiteral("TALDA_MAT.ESTADO"), QStringLiteral("NOME"),
                          QStringLiteral("UF"));
}

// Shows the post's name for the typed code. The key is not set here but in
// propriedadeAntesDeGravar.
void TF_PropriedadeRuralDetalhe::dbePostoColetaExit() {
    propriedade::Descreve(*dsPropriedade.dataSet(), QStringLiteral("Código Posto Coleta"),
                          QStringLiteral("Nome Posto"), QStringLiteral("TALDA_AGR.POSTO_COLETA"),
                          QStringLiteral("NOME_POSTO"), QStringLiteral("CODIGO_POSTO_COLETA"));
}

// Shows the area unit's description. It shares the unit table with productivity but writes to its
// own display field.
void TF_PropriedadeRuralDetalhe::dbeUnidadeAreaExit() {
    propriedade::Descreve(*dsPropriedade.dataSet(), QStringLiteral("Unidade Área"),
                          QStringLiteral("Desc Unidade Area"),
                          QStringLiteral("TALDA_MAT.UNIDADE_MEDIDA"), QStringLiteral("DESCRICAO"),
                          QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
}

void TF_PropriedadeRuralDetalhe::dbeUnidadeProdutividadeExit() {
    propriedade::Descreve(*dsPropriedade.dataSet(), QStringLiteral("Unidade Produtividade"),
                          QStringLiteral("Desc Unidade Produtividade"),
                          QStringLiteral("TALDA_MAT.UNIDADE_MEDIDA"), QStringLiteral("DESCRICAO"),
                          QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
}

void TF_PropriedadeRuralDetalhe::sbUFClick() {
    buscaEstado(dbeUF, QStringLiteral("UF"), QStringLiteral("Desc Estado"));
}

void TF_PropriedadeRuralDetalhe::sbUFCartorioClick() {
    buscaEstado(dbeUFCartorio, QStringLiteral("UF Cartório"),
                QStringLiteral("Desc Estado Cartório"));
}

// Searches the posts by words in the name and takes the code from column 1, then shows the name
// through the exit handler.
void TF_PropriedadeRuralDetalhe::sbPostoColetaClick() {
    dbePostoColeta->setFocus();
    if (propriedade::EscolheCodigo(
            *dsPropriedade.dataSet(), QStringLiteral("Código Posto Coleta"),
            QStringLiteral("Select Codigo_Posto_Coleta \"Código Posto Coleta\", Nome_Posto "
                           "\"Descrição\" from Talda_Agr.Posto_Coleta"),
            1, 2, true))
        dbePostoColetaExit();
}

void TF_PropriedadeRuralDetalhe::sbUnidadeAreaClick() {
    dbeUnidadeArea->setFocus();
    // The unit look-up lists the description first, so the code is result column 2 here, unlike
    // the state and post searches.
    if (propriedade::EscolheCodigo(*dsPropriedade.dataSet(), QStringLiteral("Unidade Área"),
                                   propriedade::SqlUnidadeMedida(), 2, 1, false))
        dbeUnidadeAreaExit();
}

void TF_PropriedadeRuralDetalhe::sbUnidadeProdutividadeClick() {
    dbeUnidadeProdutividade->setFocus();
    if (propriedade::EscolheCodigo(*dsPropriedade.dataSet(),
                                   QStringLiteral("Unidade Produtividade"),
                                   propriedade::SqlUnidadeMedida(), 2, 1, false))
        dbeUnidadeProdutividadeExit();
}

// ---------------------------------------------------------------- the lists

void TF_PropriedadeRuralDetalhe::AdicionaCultura() {
    // Order matters: the property is stored first, so the new line has a row to refer to. If the
    // property is refused, the exception ends the method and the crop editor does not open.
    gravaSeNova();
    F_Cultura->NovoRegistro(Q_Cultura);
    // Rereading brings in what the database derives, such as descriptions and the season's text,
    // and puts the line in its sorted place.
    reabre(Q_Cultura);
}

void TF_PropriedadeRuralDetalhe::ModificaCultura() {
    // With no current row there is nothing to change. A new, unsaved property also stops here, as
    // its list is still empty.
    if (Q_Cultura.isEmpty())
        return;
    F_Cultura->AlteraRegistro(Q_Cultura);
    reabre(Q_Cultura);
}

void TF_PropriedadeRuralDetalhe::ExcluiCultura() {
    if (Q_Cultura.isEmpty())
        return;
    F_Cultura->ExcluiRegistro(Q_Cultura);
    reabre(Q_Cultura);
}

// Same course as for crops: store a new property, let the editor add the plot, reread the list.
void TF_PropriedadeRuralDetalhe::AdicionaTalhao() {
    gravaSeNova();
    F_Talhao->NovoRegistro(Q_Talhao);
    reabre(Q_Talhao);
}

void TF_PropriedadeRuralDetalhe::ModificaTalhao() {
    if (Q_Talhao.isEmpty())
        return;
    F_Talhao->AlteraRegistro(Q_Talhao);
    reabre(Q_Talhao);
}

void TF_PropriedadeRuralDetalhe::ExcluiTalhao() {
    if (Q_Talhao.isEmpty())
        return;
    F_Talhao->ExcluiRegistro(Q_Talhao);
    reabre(Q_Talhao);
}

void TF_PropriedadeRuralDetalhe::AdicionaSocio() {
    gravaSeNova();
    F_Socio->NovoRegistro(Q_Socio);
    reabre(Q_Socio);
}

void TF_PropriedadeRuralDetalhe::ModificaSocio() {
    if (Q_Socio.isEmpty())
        return;
    F_Socio->AlteraRegistro(Q_Socio);
    reabre(Q_Socio);
}

void TF_PropriedadeRuralDetalhe::ExcluiSocio() {
    // Guards the delete button and the menu item alike, since both lead here even when the list is
    // empty.
    if (Q_Socio.isEmpty())
        return;
    F_Socio->ExcluiRegistro(Q_Socio);
    reabre(Q_Socio);
}

void TF_PropriedadeRuralDetalhe::AdicionaArrendatario() {
    gravaSeNova();
    F_Arrendatario->NovoRegistro(Q_Arrendatario);
    reabre(Q_Arrendatario);
}

void TF_PropriedadeRuralDetalhe::ModificaArrendatario() {
    if (Q_Arrendatario.isEmpty())
        return;
    // Does nothing unless the property is still being inserted; changes pending on an existing
    // property stay pending.
    gravaSeNova();
    F_Arrendatario->AlteraRegistro(Q_Arrendatario);
    reabre(Q_Arrendatario);
}

void TF_PropriedadeRuralDetalhe::ExcluiArrendatario() {
    if (Q_Arrendatario.isEmpty())
        return;
    F_Arrendatario->ExcluiRegistro(Q_Arrendatario);
    reabre(Q_Arrendatario);
}

void TF_PropriedadeRuralDetalhe::AdicionaMatricula() {
    // A wider test than gravaSeNova: changes pending on an existing property are saved too, before
    // the registration is added. A refused save throws and the editor does not open.
    if (MainTable && MainTable->editing())
        GravaPropriedade();
    F_Matricula->NovoRegistro(Q_Matricula);
    reabre(Q_Matricula);
}

void TF_PropriedadeRuralDetalhe::ModificaMatricula() {
    if (Q_Matricula.isEmpty())
        return;
    // As when adding, the property's pending changes are stored first. The empty-list test comes
    // earlier, so a click without a row saves nothing.
    if (MainTable && MainTable->editing())
        GravaPropriedade();
    F_Matricula->AlteraRegistro(Q_Matricula);
    reabre(Q_Matricula);
}

// Unlike adding and changing, deleting a registration leaves the property's pending changes
// unsaved.
void TF_PropriedadeRuralDetalhe::ExcluiMatricula() {
    if (Q_Matricula.isEmpty())
        return;
    F_Matricula->ExcluiRegistro(Q_Matricula);
    reabre(Q_Matricula);
}

}  // namespace registry
