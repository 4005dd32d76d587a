/*
 * Edits one row of TALDA_RH.DEPENDENTE in a modal form opened over the screen of the person it
 * belongs to. The constructor builds the query, its statements and the controls; Adiciona and
 * Modifica then create the form, load it through PreparaDetalhe or PreparaDetalheAltera and show
 * it. Nationality and civil status are typed as codes held in joined columns, and become the
 * stored ids just before the row is posted. The query works with cached updates, which
 * GravaDependente hands to GravaDetalhe before the owner's list is told which row to show. The
 * person's code must be set by a load first, since new rows take it from there.
 */
#include "roles/U_Entidade2_Funcionario_Dependente.h"

#include <QGridLayout>
#include <functional>

#include "frame/Pesquisa.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "registry/LinhaRotulada.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "roles/DonoPessoa.h"
#include "roles/TelaPapel.h"

namespace roles {

// Set by abreParaDono just before the form is prepared, and put back to null by the form itself
// when it goes.
TF_Entidade2_Funcionario_Dependente* F_Entidade2_Funcionario_Dependente = nullptr;

namespace {

// Background of the two child-only dates while they are closed; white is their open colour.
const QColor kCinzaDatas(0xD3, 0xD3, 0xD3);

// Written as typed; the dates are written apart, keeping the day only.
const QStringList kColunasDependente = {"ID_DEPENDENTE",
                                        "CODIGO_FUNCIONARIO",
                                        "ID_NACIONALIDADE",
                                        "ID_ESTADO_CIVIL",
                                        "NOME",
                                        "CPF",
                                        "LOCAL_NASCIMENTO",
                                        "GRAU_PARENTESCO",
                                        "DEPENDE_SALARIO_FAMILIA",
                                        "DEPENDE_IMPOSTO_RENDA",
                                        "DEPENDE_PLANO_SAUDE",
                                        "CARTORIO",
                                        "NUMERO_REGISTRO",
                                        "NUMERO_LIVRO",
                                        "NUMERO_FOLHA",
                                        "SEXO",
                                        "UF"};
// A column belongs in one list or the other, not in both: the two statements join the lists, so a
// name in both would be written twice.
const QStringList kDatasDependente = {"DATA_NASCIMENTO", "DATA_ENTREGA_CERTIDAO",
                                      "DATA_FREQUENCIA_ESCOLAR", "DATA_ULTIMA_VACINACAO"};

// Names and values come from the same two lists in the same order, which is what keeps each value
// under its column. NOME gives ":NOME", while DATA_NASCIMENTO gives "TRUNC(:DATA_NASCIMENTO)".
QString insertDependente() {
    QStringList valores;
    for (const QString& c : kColunasDependente)
        valores << QLatin1Char(':') + c;
    // The dates must be appended after the plain columns, because the column list in the text
    // below is also %1 and then %2.
    for (const QString& d : kDatasDependente)
        valores << QStringLiteral("TRUNC(:%1)").arg(d);
    return QStringLiteral("INSERT INTO TALDA_RH.DEPENDENTE\n  (%1, %2)\nVALUES (%3)")
        .arg(kColunasDependente.join(QStringLiteral(", ")),
             kDatasDependente.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
}

// One "column = value" pair for each name of both lists. A single arg fills both places of "%1 =
// TRUNC(:%1)", so DATA_NASCIMENTO becomes "DATA_NASCIMENTO = TRUNC(:DATA_NASCIMENTO)".
QString modifyDependente() {
    QStringList pares;
    for (const QString& c : kColunasDependente)
        pares << c + QStringLiteral(" = :") + c;
    for (const QString& d : kDatasDependente)
        pares << QStringLiteral("%1 = TRUNC(:%1)").arg(d);
    // ID_DEPENDENTE is itself among the columns set, so the row is found by its OLD_ value and not
    // by the one being written.
    return QStringLiteral(
               "UPDATE TALDA_RH.DEPENDENTE\n   SET %1\n"
               " WHERE ID_DEPENDENTE = :OLD_ID_DEPENDENTE")
        .arg(pares.join(QStringLiteral(",\n       ")));
}

// The key of a code table by the code typed; Null when none has it.
plat::Value idPorCodigo(const char* tabela, const char* id, const char* codigo,
                        const plat::Value& valor) {
    // An empty code gives a Null id at once, without asking the database.
    if (valor.isNull())
        return {};
    return frame::LookupValue(QString::fromLatin1(tabela), QString::fromLatin1(id),
                              QString::fromLatin1(codigo), {}, valor);
}

}  // namespace

TF_Entidade2_Funcionario_Dependente::TF_Entidade2_Funcionario_Dependente(QWidget* owner)
    : TF_DetailGrid2(owner) {
    setObjectName(QStringLiteral("F_Entidade2_Funcionario_Dependente"));
    setCaption(QStringLiteral("Detalhes do Dependente"));
    // The hook is left empty, so nothing is committed through it; the save stays within the
    // transaction of the owner's screen.
    OnCommit = [](bool) {};
    // The query comes before the controls that show it, and edtNome exists only after montaTela,
    // so FirstTabField has to be set last.
    montaConsulta();
    montaTela();
    MainTable = &qryDependente;
    FirstTabField = edtNome;
}

// The comparison matters: if a newer form has taken the global pointer, destroying this one must
// not clear it.
TF_Entidade2_Funcionario_Dependente::~TF_Entidade2_Funcionario_Dependente() {
    if (F_Entidade2_Funcionario_Dependente == this)
        F_Entidade2_Funcionario_Dependente = nullptr;
}

void TF_Entidade2_Funcionario_Dependente::montaConsulta() {
    qryDependente.setName(QStringLiteral("qryDependente"));
    // D.* brings the columns the statements write; the codes, descriptions and state name of the
    // other tables are there for the screen only and appear in no statement. The joins are inner,
    // so a dependant comes back only if its nationality, civil status and UF are all found in
    // their tables.
    qryDependente.sql().setText(QStringLiteral(
        "SELECT D.*, N.CODIGO_NACIONALIDADE, N.DESCRICAO AS DESCRICAO_NACIONALIDADE,\n"
        "       C.CODIGO_ESTADO_CIVIL, C.DESCRICAO AS DESCRICAO_ESTADO_CIVIL,\n"
        "       E.NOME AS NOME_ESTADO\n"
        "  FROM TALDA_RH.DEPENDENTE D\n"
        "  JOIN TALDA_RH.NACIONALIDADE N ON N.ID_NACIONALIDADE = D.ID_NACIONALIDADE\n"
        "  JOIN TALDA_RH.ESTADO_CIVIL C ON C.ID_ESTADO_CIVIL = D.ID_ESTADO_CIVIL\n"
        "  JOIN TALDA_MAT.ESTADO E ON E.UF = D.UF\n"
        " WHERE D.CODIGO_FUNCIONARIO = :codigo_funcionario\n"
        "   AND D.ID_DEPENDENTE = :id_dependente"));
    usqlDependente.insertSql().setText(insertDependente());
    usqlDependente.modifySql().setText(modifyDependente());
    usqlDependente.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_RH.DEPENDENTE WHERE ID_DEPENDENTE = :OLD_ID_DEPENDENTE"));
    // With cached updates a post stays in memory until it is applied, and usqlDependente supplies
    // the statements for that moment.
    qryDependente.setCachedUpdates(true);
    qryDependente.setUpdateObject(&usqlDependente);
    // The person's code is read when the row is created, not when this is assigned, so it is the
    // one given to the latest abre.
    qryDependente.onNewRecord = [this](plat::DataSet& q) {
        Campo(q, "CODIGO_FUNCIONARIO").setValue(codigoFuncionario_);
    };
    qryDependente.afterInsert = [this](plat::DataSet&) { novaLinha(); };
    // The ids have to be in the row before it is posted, as the INSERT and the UPDATE bind them
    // and not the typed codes.
    qryDependente.beforePost = [this](plat::DataSet&) { antesDeGravar(); };
}

void TF_Entidade2_Funcionario_Dependente::montaTela() {
    resize(640, 620);
    plat::DataSource* ds = &dsDependente;
    QWidget* p = body();
    auto* grade = new QGridLayout;
    bodyLayout()->addLayout(grade);
    // The next free row of the grid, shared by the labelled lines and by the radio groups, so the
    // order of the calls below is the order on the screen.
    int linha = 0;
    // Binds a control to its field and returns it with its own type, so that creating, binding and
    // assigning fit in one statement.
    const auto edita = [&](auto* e, const char* campo) {
        e->setDataField(ds, QString::fromLatin1(campo));
        return e;
    };
    const auto edit = [&](const char* nome, const char* campo) {
        return edita(new plat::DBEdit(QString::fromLatin1(nome), p), campo);
    };
    const auto data = [&](const char* nome, const char* campo) {
        auto* d = edita(new plat::DBDateEdit(QString::fromLatin1(nome), p), campo);
        DataDoInicio(d);
        return d;
    };
    const auto busca = [&](const char* nome) {
        return new plat::SpeedButton(QString::fromLatin1(nome), QStringLiteral("..."), p);
    };
    const auto nome = [&](const char* objeto, const char* campo) {
        auto* t = edita(new plat::DBText(QString::fromLatin1(objeto), p), campo);
        Destaca(t);
        return t;
    };

    edtNome = edit("edtNome", "NOME");
    edtNome->setCharCase(plat::CharCase::Upper);
    registry::LinhaGrade(grade, linha, QStringLiteral("Nome"), {edtNome});
    edtCPF = edita(new registry::TDBMaskEdit(QStringLiteral("edtCPF"), p), "CPF");
    // The mask is taken from the setting mascara_cpf, so a change of format is made there and not
    // here.
    edtCPF->setEditMask(frame::ConfigValue(QStringLiteral("mascara_cpf")).toString());
    registry::LinhaGrade(grade, linha, QStringLiteral("CPF"), {edtCPF});
    dedtDataNascimento = data("dedtDataNascimento", "DATA_NASCIMENTO");
    edtLocalNascimento = edit("edtLocalNascimento", "LOCAL_NASCIMENTO");
    registry::LinhaGrade(grade, linha, QStringLiteral("Data Nascimento"), {dedtDataNascimento});
    registry::LinhaGrade(grade, linha, QStringLiteral("Local Nascimento"), {edtLocalNascimento});
    // Bound to the code from the joined table, not to ID_NACIONALIDADE; antesDeGravar finds the id
    // from it. The civil status below works the same way.
    edtCodigoNacionalidade = edit("edtCodigoNacionalidade", "CODIGO_NACIONALIDADE");
    sbNacionalidade = busca("sbNacionalidade");
    txtNacionalidade = nome("txtNacionalidade", "DESCRICAO_NACIONALIDADE");
    registry::LinhaGrade(grade, linha, QStringLiteral("Nacionalidade"),
                         {edtCodigoNacionalidade, sbNacionalidade, txtNacionalidade});
    edtCodigoEstadoCivil = edit("edtCodigoEstadoCivil", "CODIGO_ESTADO_CIVIL");
    sbEstadoCivil = busca("sbEstadoCivil");
    txtEstadoCivil = nome("txtEstadoCivil", "DESCRICAO_ESTADO_CIVIL");
    registry::LinhaGrade(grade, linha, QStringLiteral("Estado Civil"),
                         {edtCodigoEstadoCivil, sbEstadoCivil, txtEstadoCivil});
    // Both routes to a new code are wired together: the search button, and leaving the field,
    // which refreshes the description beside it.
    LigaPesquisa(
        edtCodigoNacionalidade, sbNacionalidade, [this] { sbNacionalidadeClick(); },
        [this] { edtCodigoNacionalidadeExit(); });
    LigaPesquisa(
        edtCodigoEstadoCivil, sbEstadoCivil, [this] { sbEstadoCivilClick(); },
        [this] { edtCodigoEstadoCivilExit(); });

    rgGrauParentesco = new plat::DBRadioGroup(QStringLiteral("rgGrauParentesco"),
                                              QStringLiteral("Grau Parentesco"), p);
    rgGrauParentesco->setItems(
        {QStringLiteral("Filho(a)"), QStringLiteral("Pais"), QStringLiteral("Irmã(o)"),
         QStringLiteral("Conjuge"), QStringLiteral("Avós"), QStringLiteral("Neto(a)"),
         QStringLiteral("Sobrinho(a)"), QStringLiteral("Sogro(a)"), QStringLiteral("Outros")},
        3);
    // The stored values run parallel to the captions above: "1" is Filho(a), "4" is Conjuge and
    // "9" is Outros. Moving a caption would change the meaning of rows already stored, and
    // rgGrauParentescoClick relies on 1 being the child.
    for (int i = 1; i <= 9; ++i)
        rgGrauParentesco->values << QString::number(i);
    edita(rgGrauParentesco, "GRAU_PARENTESCO");
    // The group writes its field on click; the dates follow after it.
    rgGrauParentesco->onChange = [this](QWidget&) { rgGrauParentescoClick(); };
    rgSexo = new plat::DBRadioGroup(QStringLiteral("rgSexo"), QStringLiteral("Sexo"), p);
    rgSexo->setItems({QStringLiteral("Feminino"), QStringLiteral("Masculino")}, 2);
    // In the order of the captions, so "F" belongs to Feminino; novaLinha starts a new row with
    // that value.
    rgSexo->values = {QStringLiteral("F"), QStringLiteral("M")};
    edita(rgSexo, "SEXO");
    // The groups take the full width, one row by four columns, and step the row counter
    // themselves.
    grade->addWidget(rgGrauParentesco, linha++, 0, 1, 4);
    grade->addWidget(rgSexo, linha++, 0, 1, 4);

    // The title is read as UTF-8 because the captions carry accents. A mark is stored as "1" or
    // "0", and novaLinha starts all three marks at 0.
    const auto marca = [&](const char* objeto, const char* titulo, const char* campo) {
        auto* c = new plat::DBCheckBox(QString::fromLatin1(objeto), QString::fromUtf8(titulo), p);
        c->valueChecked = QStringLiteral("1");
        c->valueUnchecked = QStringLiteral("0");
        return edita(c, campo);
    };
    cbDependeSalarioFamilia =
        marca("cbDependeSalarioFamilia", "Depende Salário Família", "DEPENDE_SALARIO_FAMILIA");
    cbDependeImpostoRenda =
        marca("cbDependeImpostoRenda", "Depende Imposto Renda", "DEPENDE_IMPOSTO_RENDA");
    cbDependePlanoSaude =
        marca("cbDependePlanoSaude", "Depende Plano Saúde", "DEPENDE_PLANO_SAUDE");
    registry::LinhaGrade(grade, linha, QString(),
                         {cbDependeSalarioFamilia, cbDependeImpostoRenda, cbDependePlanoSaude});

    dedtDataEntregaCertidao = data("dedtDataEntregaCertidao", "DATA_ENTREGA_CERTIDAO");
    registry::LinhaGrade(grade, linha, QStringLiteral("Entrega Certidão"),
                         {dedtDataEntregaCertidao});
    edtCartorio = edit("edtCartorio", "CARTORIO");
    registry::LinhaGrade(grade, linha, QStringLiteral("Cartório"), {edtCartorio});
    edtNumeroRegistro = edit("edtNumeroRegistro", "NUMERO_REGISTRO");
    edtNumeroLivro = edit("edtNumeroLivro", "NUMERO_LIVRO");
    edtNumeroFolha = edit("edtNumeroFolha", "NUMERO_FOLHA");
    registry::LinhaGrade(grade, linha, QStringLiteral("Registro / Livro / Folha"),
                         {edtNumeroRegistro, edtNumeroLivro, edtNumeroFolha});
    // UF is a column of the dependant itself, so what is typed here is stored directly and needs
    // no id found for it before the post.
    edtUF = edit("edtUF", "UF");
    edtUF->setCharCase(plat::CharCase::Upper);
    sbUF = busca("sbUF");
    txtNomeEstado = nome("txtNomeEstado", "NOME_ESTADO");
    registry::LinhaGrade(grade, linha, QStringLiteral("UF"), {edtUF, sbUF, txtNomeEstado});
    LigaPesquisa(
        edtUF, sbUF, [this] { sbUFClick(); }, [this] { edtUFExit(); });
    // This date and the vaccination one below are opened and closed by rgGrauParentescoClick,
    // which uses both pointers, so both must exist before it first runs.
    dedtDataFrequenciaEscolar = data("dedtDataFrequenciaEscolar", "DATA_FREQUENCIA_ESCOLAR");
    registry::LinhaGrade(grade, linha, QStringLiteral("Atestado Frequência Escolar em"),
                         {dedtDataFrequenciaEscolar});
    dedtDataUltimaVacinacao = data("dedtDataUltimaVacinacao", "DATA_ULTIMA_VACINACAO");
    registry::LinhaGrade(grade, linha, QStringLiteral("Última Vacinação"),
                         {dedtDataUltimaVacinacao});
    bodyLayout()->addStretch();
}

// ---------------------------------------------------------------- the owner's road

namespace {

// The person's row made safe first; only then the form, prepared by the
// caller's step, shown and released.
void abreParaDono(QWidget* telaDono, TDonoPessoa& dono,
                  const std::function<void(TF_Entidade2_Funcionario_Dependente&)>& prepara) {
    // On a refusal no form is created at all.
    if (!dono.GravaPessoa())
        return;
    auto* f = plat::Form::create<TF_Entidade2_Funcionario_Dependente>(telaDono);
    F_Entidade2_Funcionario_Dependente = f;
    // A local object, so its turn comes when showModal has returned and also when the preparation
    // throws.
    frame::LiberaJanela libera(f);
    prepara(*f);
    // Must be set before the form is shown, because GravaDependente uses it to find the screen
    // whose list it refreshes.
    f->Entidade = dono.Entidade();
    f->showModal();
}

}  // namespace

// The step runs after GravaPessoa, so the person's code is asked for only once that has succeeded.
// The -1 fills the unused sequence argument.
void TF_Entidade2_Funcionario_Dependente::Adiciona(QWidget* telaDono, TDonoPessoa& dono) {
    abreParaDono(telaDono, dono, [&](TF_Entidade2_Funcionario_Dependente& f) {
        f.PreparaDetalhe(dono.CodigoFuncionario(), -1, true);
    });
}

// Opens the chosen dependant and puts it in edit at once, so the user can type without a further
// step.
void TF_Entidade2_Funcionario_Dependente::Modifica(QWidget* telaDono, TDonoPessoa& dono,
                                                   const plat::Value& idDependente) {
    abreParaDono(telaDono, dono, [&](TF_Entidade2_Funcionario_Dependente& f) {
        f.PreparaDetalheAltera(dono.CodigoFuncionario(), idDependente, -1, true);
    });
}

// ---------------------------------------------------------------- preparation

void TF_Entidade2_Funcionario_Dependente::abre(const plat::Value& cfunc,
                                               const plat::Value& dependente) {
    // Kept beyond this call: onNewRecord writes it into new rows, and B_NovoClick uses it to start
    // another dependant of the same person.
    codigoFuncionario_ = cfunc;
    // Closed first, so that the open below runs again with the new parameters.
    qryDependente.close();
    qryDependente.paramByName(QStringLiteral("codigo_funcionario")).setValue(cfunc);
    qryDependente.paramByName(QStringLiteral("id_dependente")).setValue(dependente);
    qryDependente.open();
}

// The dependant's id is left Null, and in SQL nothing equals Null, so the query opens empty and
// the insert adds the only row.
void TF_Entidade2_Funcionario_Dependente::PreparaDetalhe(const plat::Value& CFunc, int,
                                                         bool Insere) {
    abre(CFunc, {});
    if (Insere)
        qryDependente.insert();
}

void TF_Entidade2_Funcionario_Dependente::PreparaDetalheAltera(const plat::Value& CFunc,
                                                               const plat::Value& CDependente, int,
                                                               bool Edita) {
    abre(CFunc, CDependente);
    // The row may not be found any more; then the form stays without one instead of starting an
    // edit on nothing.
    if (Edita && !qryDependente.isEmpty())
        qryDependente.edit();
}

// Runs after each insert and fills what the user would otherwise have to choose. The key is drawn
// here, before any save, so a new row that is abandoned leaves a gap in the sequence.
void TF_Entidade2_Funcionario_Dependente::novaLinha() {
    plat::DataSet& q = qryDependente;
    Campo(q, "ID_DEPENDENTE")
        .setValue(plat::Value(frame::NextSequenceValue(QStringLiteral("talda_rh.sq_dependente"))));
    Campo(q, "GRAU_PARENTESCO").setValue(1);
    for (const char* c :
         {"DEPENDE_SALARIO_FAMILIA", "DEPENDE_IMPOSTO_RENDA", "DEPENDE_PLANO_SAUDE"})
        Campo(q, c).setValue(0);
    Campo(q, "SEXO").setValue(QStringLiteral("F"));
    // The parentage is now 1, so this opens both child dates and paints them white.
    rgGrauParentescoClick();
}

// Finds both ids again at every post, even if the codes were not touched, so that the stored ids
// agree with the codes on the screen. A code that is not in its table leaves the id Null.
void TF_Entidade2_Funcionario_Dependente::antesDeGravar() {
    plat::DataSet& q = qryDependente;
    Campo(q, "ID_NACIONALIDADE")
        .setValue(idPorCodigo("TALDA_RH.NACIONALIDADE", "ID_NACIONALIDADE", "CODIGO_NACIONALIDADE",
                              Campo(q, "CODIGO_NACIONALIDADE").value()));
    Campo(q, "ID_ESTADO_CIVIL")
        .setValue(idPorCodigo("TALDA_RH.ESTADO_CIVIL", "ID_ESTADO_CIVIL", "CODIGO_ESTADO_CIVIL",
                              Campo(q, "CODIGO_ESTADO_CIVIL").value()));
}

// ---------------------------------------------------------------- fields

void TF_Entidade2_Funcionario_Dependente::rgGrauParentescoClick() {
    // A row being inserted counts as a row even while the result is empty; a closed query, or an
    // empty one just being looked at, does not.
    const bool semLinha =
        !qryDependente.active() || (qryDependente.isEmpty() && !qryDependente.editing());
    // Without a row the dates are shown open, and the test stops before reading a field. With one,
    // 1 (Filho(a)) keeps them open, while 4 (Conjuge) clears, disables and greys them.
    const bool filho = semLinha || Campo(qryDependente, "GRAU_PARENTESCO").asInteger() == 1;
    for (plat::DBDateEdit* d : {dedtDataFrequenciaEscolar, dedtDataUltimaVacinacao}) {
        // Fields are cleared only in edit; otherwise just the look changes. A row opened by
        // Modifica is already in edit when FormShow calls this, so a non-child's dates are cleared
        // then too, not only on a click.
        if (!filho && qryDependente.editing()) {
            plat::Field& f =
                Campo(qryDependente, d == dedtDataFrequenciaEscolar ? "DATA_FREQUENCIA_ESCOLAR"
                                                                    : "DATA_ULTIMA_VACINACAO");
            // A date that is already Null is left alone, so the row is not touched without need.
            if (!f.isNull())
                f.clear();
        }
        d->setEnabled(filho);
        d->setColor(filho ? QColor(Qt::white) : kCinzaDatas);
    }
}

void TF_Entidade2_Funcionario_Dependente::sbNacionalidadeClick() {
    frame::PesquisaCampo c;
    c.edit = edtCodigoNacionalidade;
    // The description is compared in upper case, so the search word has to arrive in upper case to
    // match.
    c.sql = QStringLiteral(
        "SELECT DESCRICAO \"Descrição\", CODIGO_NACIONALIDADE \"Código\"\n"
        "  FROM TALDA_RH.NACIONALIDADE WHERE UPPER(DESCRICAO) LIKE :WordSearch\n"
        " ORDER BY DESCRICAO");
    // The second column of the SELECT, the code, is the result; the description comes first only
    // to be read by the user.
    c.resultado = 2;
    c.dialogo = frame::PesquisaDialogo::Global;
    c.campo = QStringLiteral("CODIGO_NACIONALIDADE");
    // The same step as leaving the field, so a picked code brings its description just as a typed
    // one does.
    c.saida = [this] { edtCodigoNacionalidadeExit(); };
    frame::Pesquisa(qryDependente, c);
}

// The same search as for the nationality, with the code again in the second column.
void TF_Entidade2_Funcionario_Dependente::sbEstadoCivilClick() {
    frame::PesquisaCampo c;
    c.edit = edtCodigoEstadoCivil;
    c.sql = QStringLiteral(
        "SELECT DESCRICAO \"Descrição\", CODIGO_ESTADO_CIVIL \"Código\"\n"
        "  FROM TALDA_RH.ESTADO_CIVIL WHERE UPPER(DESCRICAO) LIKE :WordSearch\n"
        " ORDER BY DESCRICAO");
    c.resultado = 2;
    c.dialogo = frame::PesquisaDialogo::Global;
    c.campo = QStringLiteral("CODIGO_ESTADO_CIVIL");
    c.saida = [this] { edtCodigoEstadoCivilExit(); };
    frame::Pesquisa(qryDependente, c);
}

void TF_Entidade2_Funcionario_Dependente::sbUFClick() {
    frame::PesquisaCampo c;
    c.edit = edtUF;
    c.sql = QStringLiteral(
        "SELECT UF \"UF\", NOME \"Nome\"\n"
        "  FROM TALDA_MAT.ESTADO WHERE UPPER(NOME) LIKE :WordSearch\n"
        " ORDER BY NOME");
    // Here the UF stands first in the SELECT, hence 1 and not the 2 of the other two searches.
    c.resultado = 1;
    c.dialogo = frame::PesquisaDialogo::Global;
    c.campo = QStringLiteral("UF");
    c.saida = [this] { edtUFExit(); };
    frame::Pesquisa(qryDependente, c);
}

// The joined description was read when the query opened and does not follow a newly typed code, so
// it is looked up and written into the row for display.
void TF_Entidade2_Funcionario_Dependente::edtCodigoNacionalidadeExit() {
    plat::DataSet& q = qryDependente;
    // A field can be written only in edit. An empty code also returns here, leaving the
    // description as it was.
    if (!q.editing() || Campo(q, "CODIGO_NACIONALIDADE").isNull())
        return;
    Campo(q, "DESCRICAO_NACIONALIDADE")
        .setValue(frame::LookupValue(
            QStringLiteral("TALDA_RH.NACIONALIDADE"), QStringLiteral("DESCRICAO"),
            QStringLiteral("CODIGO_NACIONALIDADE"), {}, Campo(q, "CODIGO_NACIONALIDADE").value()));
}

// Does for the civil status what edtCodigoNacionalidadeExit does for the nationality, with the
// same two early returns.
void TF_Entidade2_Funcionario_Dependente::edtCodigoEstadoCivilExit() {
    plat::DataSet& q = qryDependente;
    if (!q.editing() || Campo(q, "CODIGO_ESTADO_CIVIL").isNull())
        return;
    Campo(q, "DESCRICAO_ESTADO_CIVIL")
        .setValue(frame::LookupValue(
            QStringLiteral("TALDA_RH.ESTADO_CIVIL"), QStringLiteral("DESCRICAO"),
            QStringLiteral("CODIGO_ESTADO_CIVIL"), {}, Campo(q, "CODIGO_ESTADO_CIVIL").value()));
}

void TF_Entidade2_Funcionario_Dependente::edtUFExit() {
    plat::DataSet& q = qryDependente;
    if (!q.editing())
        return;
    const plat::Value uf = Campo(q, "UF").value();
    // Unlike the two codes, an emptied UF also empties the name beside it.
    Campo(q, "NOME_ESTADO")
        .setValue(uf.isNull()
                      ? plat::Value()
                      : frame::LookupValue(QStringLiteral("TALDA_MAT.ESTADO"),
                                           QStringLiteral("NOME"), QStringLiteral("UF"), {}, uf));
}

// ---------------------------------------------------------------- save and closing

bool TF_Entidade2_Funcionario_Dependente::GravaDependente() {
    // A failure leaves by an exception, so the lines below run only for a stored row and the
    // result is true whenever there is one.
    GravaDetalhe(qryDependente);
    const plat::Value id = Campo(qryDependente, "ID_DEPENDENTE").value();
    // The owner is looked up by name at this moment; if none is found the row is still saved and
    // only the refresh is left out.
    if (TDonoPessoa* dono = TDonoPessoa::Aberto(Entidade))
        dono->AtualizaGridDependente(id);
    return true;
}

void TF_Entidade2_Funcionario_Dependente::B_GravaClick() {
    // Comes before the save, so that the work of the field being left is already in the row.
    ExecutaOnExit();
    if (GravaDependente())
        setModalResult(plat::mrOk);
}

void TF_Entidade2_Funcionario_Dependente::B_NovoClick() {
    ExecutaOnExit();
    // A row that is not in edit has nothing to save, and the form goes straight on to the next
    // one.
    if (qryDependente.editing() && !GravaDependente())
        return;
    PreparaDetalhe(codigoFuncionario_, -1, true);
}

void TF_Entidade2_Funcionario_Dependente::FormShow() {
    TF_DetailGrid2::FormShow();
    // Loading a row is not a click on the group, so the dates are matched to its parentage here,
    // once the base class has done its part.
    rgGrauParentescoClick();
}

void TF_Entidade2_Funcionario_Dependente::FormCloseQuery(bool& canClose) {
    // Hands over GravaDependente as the way to save, so that closing with a save takes the same
    // road as the button, owner's list included.
    PerguntaAoFechar(
        *this, qryDependente, [this] { return GravaDependente(); }, canClose);
}

void TF_Entidade2_Funcionario_Dependente::FormClose(plat::CloseAction&) {
    qryDependente.close();
}

void TF_Entidade2_Funcionario_Dependente::FormDestroy() {
    // The same guard as in the destructor; whichever runs second finds the pointer already changed
    // and does nothing.
    if (F_Entidade2_Funcionario_Dependente == this)
        F_Entidade2_Funcionario_Dependente = nullptr;
}

}  // namespace roles
