#include "registry/U_Entidade2_Detalhe.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMap>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "core/Error.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Savepoint.h"
#include "frame/Rotinas.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal2.h"
#include "registry/CheckCPF_CGC.h"
#include "registry/U_CEP.h"
#include "registry/U_CepCadastro.h"
#include "registry/U_Entidade2_Cliente.h"
#include "registry/U_Entidade2_Cliente_EnderecoR.h"
#include "registry/U_Historico_Entidade.h"
#include "registry/U_Login_Confirmacao.h"
#include "registry/U_SEFAZ.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

namespace registry {

TF_Entidade2_Detalhe* F_Entidade2_Detalhe = nullptr;

namespace {

// The detail unit's own copy of the party, refreshed at every save.
TEntidade Entidade;

const QString kAindaNao = QStringLiteral("Esta ação ainda não está disponível nesta versão.");
const QString kSemTipo =
    QStringLiteral("É necessario relacionar o novo registro a um Tipo de Entidade!");
const QString kEmailFaturamento = QStringLiteral(
    "É necessário informar ao menos um Email do tipo Faturamento na Aba Email para esta "
    "Entidade!");
const QString kEmailInvalido =
    QStringLiteral("Atenção! Este email é inválido! Por favor verifique!");
const QColor kWindow(Qt::white);
const QColor kMenu(0xF0, 0xF0, 0xF0);
const QColor kCinza(0xD3, 0xD3, 0xD3);

const TPapelEntidade kPapeis[kTiposEntidade] = {
    {6, "Assessor", "TF_Entidade2_AssessorPecuario"},
    {1, "Cliente", "TF_Entidade2_Cliente"},
    {3, "Fornecedor", "TF_Entidade2_Fornecedor"},
    {7, "Funcionario", "TF_Entidade2_Funcionario"},
    {5, "Pecuarista", "TF_Entidade2_Pecuarista"},
    {2, "Representante", "TF_Entidade2_Representante"},
    {4, "Transportadora", "TF_Entidade2_Transportadora"},
    {9, "Cooperado", "TF_Entidade2_Cooperado"},
    {10, "Terceiro", "TF_Entidade2_Terceiro"},
};

const char* const kChooser = "TF_Entidade2_Detalhe_Funcionario_Empresa";

QMap<QString, TFabricaTelaEntidade>& telas() {
    static QMap<QString, TFabricaTelaEntidade> t = {
        {QStringLiteral("TF_Entidade2_Cliente"), &CriaTelaCliente}};
    return t;
}

plat::Database& db() {
    return plat::Database::byName(QStringLiteral("Data_Base"));
}

[[noreturn]] void aborta() {
    throw plat::SilentAbort();
}

void erro(const QString& text) {
    plat::messageDlg(text, plat::MsgType::Error, plat::Btn::Ok);
}
void aviso(const QString& text) {
    plat::messageDlg(text, plat::MsgType::Warning, plat::Btn::Ok);
}
void informa(const QString& text) {
    plat::messageDlg(text, plat::MsgType::Information, plat::Btn::Ok);
}

// The columns the entity row's update object writes, in its order.
const QStringList kColunasEntidade = {QStringLiteral("ID_ENTIDADE"),
                                      QStringLiteral("CODIGO_ENTIDADE"),
                                      QStringLiteral("ID_SETUP_TIPO_CADASTRO"),
                                      QStringLiteral("NOME"),
                                      QStringLiteral("FANTASIA"),
                                      QStringLiteral("ENDERECO"),
                                      QStringLiteral("NUMERO"),
                                      QStringLiteral("BAIRRO"),
                                      QStringLiteral("CIDADE"),
                                      QStringLiteral("CEP"),
                                      QStringLiteral("UF"),
                                      QStringLiteral("E_MAIL"),
                                      QStringLiteral("CAIXA_POSTAL"),
                                      QStringLiteral("FONE"),
                                      QStringLiteral("FAX"),
                                      QStringLiteral("TIPO_ENTIDADE"),
                                      QStringLiteral("CPF_CNPJ"),
                                      QStringLiteral("RG_INSCRICAO"),
                                      QStringLiteral("INSCRICAO_MUNICIPAL"),
                                      QStringLiteral("APROVACAO"),
                                      QStringLiteral("DATA_VALIDADE"),
                                      QStringLiteral("OBSERVACAO"),
                                      QStringLiteral("CODIGO_ANTIGO"),
                                      QStringLiteral("IERG"),
                                      QStringLiteral("CELULAR"),
                                      QStringLiteral("CONTATO"),
                                      QStringLiteral("COMISSAO"),
                                      QStringLiteral("DATA_NASCIMENTO"),
                                      QStringLiteral("DATA_CADASTRO"),
                                      QStringLiteral("USUARIO"),
                                      QStringLiteral("REGIME_ESPECIAL"),
                                      QStringLiteral("COMPLEMENTO_ENDERECO"),
                                      QStringLiteral("DOCUMENTO_TEMPORARIO"),
                                      QStringLiteral("ID_PAIS"),
                                      QStringLiteral("SIMPLES_NACIONAL"),
                                      QStringLiteral("NUMERO_RG"),
                                      QStringLiteral("SENHA_EMAIL_REMETENTE"),
                                      QStringLiteral("CODIGO_CNAE"),
                                      QStringLiteral("NAO_CONTRIBUINTE_ICMS"),
                                      QStringLiteral("PARTE_RELACIONADA"),
                                      QStringLiteral("ATIVA")};

QString insertSql(const QString& table, const QStringList& cols) {
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (:%3)")
        .arg(table, cols.join(QStringLiteral(", ")), cols.join(QStringLiteral(", :")));
}

QString updateSql(const QString& table, const QStringList& cols, const QString& where) {
    QStringList sets;
    for (const QString& c : cols)
        sets << c + QStringLiteral(" = :") + c;
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3")
        .arg(table, sets.join(QStringLiteral(", ")), where);
}

QString texto(plat::DataSet& ds, const char* campo) {
    return ds.fieldByName(QString::fromLatin1(campo)).asString();
}

void poe(plat::DataSet& ds, const char* campo, const plat::Value& v) {
    ds.fieldByName(QString::fromLatin1(campo)).setValue(v);
}

// The identity and address a client, a supplier and an agent row copy from
// the party; only the names of the document and trade-name columns differ.
void poeIdentidade(plat::DataSet& q, const TEntidade& e, const char* documento,
                   const char* inscricao, const char* fantasia = "NOME_FANTASIA") {
    poe(q, "TIPO_PESSOA", e.TipoPessoa);
    poe(q, documento, e.CGC);
    poe(q, inscricao, e.IE);
    poe(q, "RAZAO_SOCIAL", e.Nome);
    poe(q, fantasia, e.Fantasia);
    poe(q, "CEP", e.CEP);
    poe(q, "ENDERECO", e.Endereco);
    poe(q, "NUMERO", e.Numero);
    poe(q, "BAIRRO", e.Bairro);
    poe(q, "CIDADE", e.Cidade);
    poe(q, "UF", e.UF);
    poe(q, "CAIXA_POSTAL", e.CaixaPostal);
    poe(q, "E_MAIL", e.EMail);
    poe(q, "FONE", e.Fone);
    poe(q, "FAX", e.FAX);
}

// The Qt mask of a mask in the configuration's notation, and whether the
// literals are kept in the stored text.
QString mascaraQt(const QString& mask, bool& literais) {
    const QStringList parts = mask.split(QLatin1Char(';'));
    literais = parts.size() < 2 || parts[1] != QLatin1String("0");
    const QString m = parts.value(0);
    static const QMap<QChar, QChar> troca = {
        {QLatin1Char('0'), QLatin1Char('9')}, {QLatin1Char('9'), QLatin1Char('0')},
        {QLatin1Char('L'), QLatin1Char('A')}, {QLatin1Char('l'), QLatin1Char('a')},
        {QLatin1Char('A'), QLatin1Char('N')}, {QLatin1Char('a'), QLatin1Char('n')},
        {QLatin1Char('C'), QLatin1Char('X')}, {QLatin1Char('c'), QLatin1Char('x')},
        {QLatin1Char('#'), QLatin1Char('#')}, {QLatin1Char('>'), QLatin1Char('>')},
        {QLatin1Char('<'), QLatin1Char('<')}};
    static const QString especiais = QStringLiteral("AaNnXx90Dd#HhBb><!;[]{}\\");
    QString out;
    for (qsizetype i = 0; i < m.size(); ++i) {
        const QChar c = m[i];
        if (c == QLatin1Char('\\') && i + 1 < m.size()) {
            const QChar lit = m[++i];
            if (especiais.contains(lit))
                out += QLatin1Char('\\');
            out += lit;
        } else if (troca.contains(c)) {
            out += troca.value(c);
        } else {
            if (especiais.contains(c))
                out += QLatin1Char('\\');
            out += c;
        }
    }
    if (out.isEmpty())
        return {};
    const QString branco =
        parts.size() >= 3 && !parts[2].isEmpty() ? parts[2].left(1) : QStringLiteral("_");
    return out + QLatin1Char(';') + branco;
}

// A radio of an exclusive group is unchecked only with its exclusivity off.
void desmarca(plat::RadioButton* r) {
    r->setAutoExclusive(false);
    r->setChecked(false);
    r->setAutoExclusive(true);
}

// The registry answers a document by its digits: a masked and an unmasked
// copy are the same document.
bool mesmoDocumento(const QString& a, const QString& b) {
    return !a.isEmpty() && frame::SomenteNumeros(a) == frame::SomenteNumeros(b);
}

// A commit of the party's transaction asked for by a record editor.
void confirmaPelaEntidade(plat::Database& banco) {
    if (F_Entidade2_Detalhe)
        F_Entidade2_Detalhe->ConfirmaTransacaoEntidade();
    else if (banco.inTransaction())
        banco.commit();
}

}  // namespace

// ---------------------------------------------------------------- role set

void IncluiTipoEntidade(TTiposEntidade& set, TTipoEntidade tipo) {
    set = TTiposEntidade(set | (1u << unsigned(tipo)));
}

bool ContemTipoEntidade(TTiposEntidade set, TTipoEntidade tipo) {
    return (set >> unsigned(tipo)) & 1u;
}

void LimpaTiposEntidade(TTiposEntidade& set) {
    set = 0;
}

const TPapelEntidade& PapelEntidade(TTipoEntidade tipo) {
    return kPapeis[int(tipo)];
}

void RegistraTelaEntidade(const QString& classe, TFabricaTelaEntidade fabrica) {
    if (fabrica)
        telas().insert(classe, std::move(fabrica));
    else
        telas().remove(classe);
}

bool TelaEntidadeRegistrada(const QString& classe) {
    return telas().contains(classe);
}

void GravaPapelEntidade(plat::DataSet& papel, TTipoEntidade tipo) {
    TF_Entidade2_Detalhe* d = F_Entidade2_Detalhe;
    if (!d)
        throw plat::Error(QStringLiteral("Nenhuma entidade aberta."));
    try {
        if (papel.editing())
            papel.post();
        papel.applyUpdates();
        const plat::Value idTipo =
            d->Q_Parametro_Setup.fieldByName(QString::fromLatin1(PapelEntidade(tipo).colunaSetup))
                .value();
        const plat::Value idEntidade =
            d->qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE")).value();
        plat::Query existe;
        existe.sql().setText(QStringLiteral(
            "SELECT COUNT(*) N FROM TALDA_VEN.RELACIONAMENTO_ENTIDADE "
            "WHERE ID_ENTIDADE = :ID_ENTIDADE AND ID_TIPO_ENTIDADE = :ID_TIPO_ENTIDADE"));
        existe.paramByName(QStringLiteral("ID_ENTIDADE")).setValue(idEntidade);
        existe.paramByName(QStringLiteral("ID_TIPO_ENTIDADE")).setValue(idTipo);
        existe.open();
        if (existe.field(0).asInteger() == 0) {
            plat::Query insere;
            insere.sql().setText(
                QStringLiteral("INSERT INTO TALDA_VEN.RELACIONAMENTO_ENTIDADE "
                               "(ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, ID_TIPO_ENTIDADE) VALUES "
                               "(NEXTVAL('TALDA_VEN.SQ_RELACIONAMENTO_ENTIDADE'), :ID_ENTIDADE, "
                               ":ID_TIPO_ENTIDADE)"));
            insere.paramByName(QStringLiteral("ID_ENTIDADE")).setValue(idEntidade);
            insere.paramByName(QStringLiteral("ID_TIPO_ENTIDADE")).setValue(idTipo);
            insere.execSql();
        }
        papel.commitUpdates();
    } catch (...) {
        if (papel.active() && !papel.editing())
            papel.edit();
        throw;
    }
}

// ---------------------------------------------------------------- masked edit

TDBMaskEdit::TDBMaskEdit(const QString& name, QWidget* parent) : plat::DBEdit(name, parent) {}

void TDBMaskEdit::setEditMask(const QString& mask) {
    mask_ = mask;
    bool literais = true;
    setInputMask(mascaraQt(mask, literais));
}

void TDBMaskEdit::store(plat::Field& f) {
    bool literais = true;
    mascaraQt(mask_, literais);
    const QString t = text().trimmed();
    bool algum = false;
    QString so;
    for (const QChar c : t) {
        if (c.isLetterOrNumber()) {
            algum = true;
            so += c;
        }
    }
    if (!algum)
        f.clear();
    else
        f.setAsString(literais || mask_.isEmpty() ? t : so);
}

// ---------------------------------------------------------------- the form

TF_Entidade2_Detalhe::TF_Entidade2_Detalhe(QWidget* owner) : TF_DetailGrid2(owner) {
    setObjectName(QStringLiteral("F_Entidade2_Detalhe"));
    setCaption(QStringLiteral("Entidade Detalhe"));
    montaConsultas();
    montaPapeis();
    montaTela();
    MainTable = &qryEntidade;
}

TF_Entidade2_Detalhe::~TF_Entidade2_Detalhe() {
    if (F_Entidade2_Detalhe == this) {
        F_Entidade2_Detalhe = nullptr;
        forms::TF_DetailGrid2::commitCallersTransaction = nullptr;
    }
}

plat::Query& TF_Entidade2_Detalhe::qryTipo(TTipoEntidade tipo) {
    plat::Query* q[kTiposEntidade] = {&qryAssessorPecuario, &qryCliente,    &qryFornecedor,
                                      &qryFuncionario,      &qryPecuarista, &qryRepresentante,
                                      &qryTransportadora,   &qry_Cooperado, &qryTerceiro};
    return *q[int(tipo)];
}

void TF_Entidade2_Detalhe::montaConsultas() {
    qryEntidade.setName(QStringLiteral("qryEntidade"));
    qryEntidade.sql().setText(QStringLiteral(
        "SELECT /*PRG#4370*/ E.*, E.CODIGO_ENTIDADE || ' - ' || E.NOME AS DESCRICAO_ENTIDADE,\n"
        "       E.USUARIO || ' - ' || TO_CHAR(E.DATA_CADASTRO, 'DD/MM/YYYY') AS CADASTRO,\n"
        "       P.DESCRICAO AS DESCRICAO_PAIS, P.CODIGO_PAIS,\n"
        "       (SELECT MAX(F.CODIGO_FUNCIONARIO) FROM TALDA_RH.FUNCIONARIO F\n"
        "         WHERE F.ID_ENTIDADE = E.ID_ENTIDADE) AS CODIGO_FUNCIONARIO\n"
        "  FROM TALDA_VEN.ENTIDADE E\n"
        "  LEFT JOIN TALDA_FIS.PAIS P ON P.ID_PAIS = E.ID_PAIS\n"
        " WHERE E.ID_ENTIDADE = :ID_ENTIDADE"));
    qryEntidade.setCachedUpdates(true);
    qryEntidade.setUpdateObject(&usqlEntidade);
    usqlEntidade.insertSql().setText(
        insertSql(QStringLiteral("TALDA_VEN.ENTIDADE"), kColunasEntidade));
    usqlEntidade.modifySql().setText(updateSql(QStringLiteral("TALDA_VEN.ENTIDADE"),
                                               kColunasEntidade.mid(1),
                                               QStringLiteral("ID_ENTIDADE = :OLD_ID_ENTIDADE")));
    usqlEntidade.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_VEN.ENTIDADE WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE"));
    qryEntidade.onNewRecord = [this](plat::DataSet&) { qryEntidadeNewRecord(); };
    qryEntidade.afterInsert = [this](plat::DataSet&) { qryEntidadeAfterInsert(); };
    qryEntidade.beforePost = [this](plat::DataSet&) { qryEntidadeBeforePost(); };
    qryEntidade.afterPost = [this](plat::DataSet&) {
        edtCodigoEntidade->setEnabled(false);
        edtCodigoEntidade->setReadOnly(true);
        dbrgFormaJuridica->setEnabled(false);
    };

    Q_ConfigTalda.setName(QStringLiteral("Q_ConfigTalda"));
    Q_ConfigTalda.sql().setText(QStringLiteral(
        "SELECT NOMENCLATURA_REGISTRO_EXTERIOR, VALIDA_RUC_REGISTRO_EXTERIOR, "
        "CODIGO_PAIS_EMPRESA,\n"
        "       EXTERIOR_NOMENCLATURA_FISICA, EXTERIOR_MASCARA_PESSOA_FISICA,\n"
        "       EXTERIOR_MASCARA_PESSOA_JURID, UTILIZA_WEBSERVICE_CEP, UTILIZA_TELEMARKETING,\n"
        "       OBRIGATORIEDADE_TELEFONE, ENTIDADE_INICIO_VALIDA_EMAIL, ANALISE_CREDITO_TERCEIROS\n"
        "  FROM TALDA.CONFIG_TALDA"));

    Q_Parametro_Setup.setName(QStringLiteral("Q_Parametro_Setup"));
    QStringList colunas;
    for (const TPapelEntidade& p : kPapeis) {
        colunas << QStringLiteral(
                       "(SELECT T.ID_TIPO_ENTIDADE FROM TALDA_VEN.TIPO_ENTIDADE T WHERE "
                       "T.CODIGO_TIPO_ENTIDADE = :%1) \"%1\"")
                       .arg(QString::fromLatin1(p.colunaSetup));
    }
    Q_Parametro_Setup.sql().setText(QStringLiteral("SELECT ") +
                                    colunas.join(QStringLiteral(",\n       ")) +
                                    QStringLiteral(" FROM TALDA.DUAL"));

    qrySetupEntidade.setName(QStringLiteral("qrySetupEntidade"));
    qrySetupEntidade.sql().setText(QStringLiteral(
        "SELECT I.ID_TIPO_ENTIDADE, I.PERMISSAO_CADASTRO, I.PERMISSAO_APROVACAO, I.PERMISSAO_FULL\n"
        "  FROM TALDA_VEN.ITEM_SETUP_ENTIDADE I\n"
        "  JOIN TALDA_VEN.SETUP_ENTIDADE S ON S.ID_SETUP_ENTIDADE = I.ID_SETUP_ENTIDADE\n"
        " WHERE UPPER(S.USERNAME) = UPPER(SESSION_USER)"));

    qryCPF_CNPJ.setName(QStringLiteral("qryCPF_CNPJ"));
    // Digits on both sides: a masked and an unmasked copy are one document.
    qryCPF_CNPJ.sql().setText(QStringLiteral(
        "SELECT ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, ATIVA FROM TALDA_VEN.ENTIDADE\n"
        " WHERE TALDA.SO_NUMERO(CPF_CNPJ) = TALDA.SO_NUMERO(:CPF_CNPJ)\n"
        "   AND ID_ENTIDADE <> :OLD_ID_ENTIDADE"));

    qryDelRelacEntidade.sql().setText(QStringLiteral(
        "DELETE FROM TALDA_VEN.RELACIONAMENTO_ENTIDADE\n"
        " WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE AND ID_TIPO_ENTIDADE = :ID_TIPO_ENTIDADE"));

    qryLocalizaEnderecoClientes.setName(QStringLiteral("qryLocalizaEnderecoClientes"));
    qryLocalizaEnderecoClientes.sql().setText(QStringLiteral(
        "SELECT CODIGO_CLIENTE, RAZAO_SOCIAL, CGC AS CNPJ, CEP, ENDERECO, NUMERO, BAIRRO,\n"
        "       DATA_CADASTRO\n"
        "  FROM TALDA_FIN.CLIENTE\n"
        " WHERE CEP = :CEP AND ENDERECO = :ENDERECO AND NUMERO = :NUMERO\n"
        "   AND ID_ENTIDADE <> :ID_ENTIDADE\n"
        " ORDER BY DATA_CADASTRO DESC"));

    Q_BloqueioDesbloqueio.sql().setText(QStringLiteral(
        "UPDATE TALDA_VEN.ENTIDADE SET ATIVA = :ATIVA, DATA_BLOQUEIO_DESBLOQUEIO = SYSDATE(),\n"
        "       USUARIO_BLOQUEIO_DESBLOQUEIO = TRIM(SESSION_USER),\n"
        "       USUARIO_APROVACAO_BLOQ_DESBLOQ = :USUARIO_APROVACAO\n"
        " WHERE ID_ENTIDADE = :ID_ENTIDADE"));

    Q_Proprietario.setName(QStringLiteral("Q_Proprietario"));
    Q_Proprietario.sql().setText(
        QStringLiteral("SELECT F.NOME_MAE, F.NUMERO_PIS, E.DATA_NASCIMENTO, E.FONE\n"
                       "  FROM TALDA_VEN.ENTIDADE E\n"
                       "  JOIN TALDA_FRO.PROPRIETARIO P ON P.CNPJ_CPF = E.CPF_CNPJ\n"
                       "  JOIN TALDA_RH.FUNCIONARIO F ON F.ID_ENTIDADE = E.ID_ENTIDADE\n"
                       " WHERE E.TIPO_ENTIDADE = 'F' AND E.CPF_CNPJ = :CPF_CNPJ"));

    qryCEP.sql().setText(
        QStringLiteral("SELECT CEP.* FROM TALDA_FIN.CEP CEP WHERE CEP.CEP = :CEP"));
    qryCidade.sql().setText(
        QStringLiteral("SELECT C.DESCRICAO, C.UF, C.ID_CIDADE FROM TALDA_FIN.CEP CEP\n"
                       "  JOIN TALDA_FIN.CIDADE C ON CEP.CODIGO_CIDADE = C.ID_CIDADE\n"
                       " WHERE CEP.CEP = :CEP"));

    Q_Email.setName(QStringLiteral("Q_Email"));
    Q_Email.sql().setText(QStringLiteral(
        "select t.* from talda_ven.entidade_email t where t.id_entidade = :id_entidade"));
    Q_Email.setCachedUpdates(true);
    Q_Email.setUpdateObject(&Upd_Email);
    const QStringList colEmail = {QStringLiteral("ID_ENTIDADE_EMAIL"),
                                  QStringLiteral("ID_ENTIDADE"), QStringLiteral("TIPO_MAIL"),
                                  QStringLiteral("EMAIL")};
    Upd_Email.insertSql().setText(insertSql(QStringLiteral("TALDA_VEN.ENTIDADE_EMAIL"), colEmail));
    Upd_Email.modifySql().setText(
        updateSql(QStringLiteral("TALDA_VEN.ENTIDADE_EMAIL"), colEmail,
                  QStringLiteral("ID_ENTIDADE_EMAIL = :OLD_ID_ENTIDADE_EMAIL")));
    Upd_Email.deleteSql().setText(QStringLiteral(
        "DELETE FROM TALDA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE_EMAIL = :OLD_ID_ENTIDADE_EMAIL"));
    Q_Email.onNewRecord = [this](plat::DataSet& ds) {
        poe(ds, "ID_ENTIDADE", qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE")).value());
        poe(ds, "ID_ENTIDADE_EMAIL",
            static_cast<long long>(
                frame::NextSequenceValue(QStringLiteral("TALDA_VEN.SQ_ENTIDADE_EMAIL"))));
        poe(ds, "TIPO_MAIL", QStringLiteral("FA"));
    };
    Q_Email.beforePost = [](plat::DataSet& ds) {
        const QString email = texto(ds, "EMAIL").trimmed();
        if (email.isEmpty()) {
            erro(QStringLiteral("O campo E-Mail está vazio! Não é possível Gravar!"));
            aborta();
        }
        if (texto(ds, "TIPO_MAIL") == QLatin1String("FA") &&
            (email.contains(QLatin1Char(';')) || email.contains(QLatin1Char(',')))) {
            erro(
                QStringLiteral("Atenção!\r\nSomente é possível adicionar um email por vez. Por "
                               "favor, verifique!"));
            aborta();
        }
        // Another kind may hold several addresses: each one must be valid.
        for (const QString& um : email.split(QRegularExpression(QStringLiteral("[;,]")))) {
            if (!frame::ValidaEmail(um.trimmed())) {
                erro(kEmailInvalido);
                aborta();
            }
        }
    };
    const auto gravaJa = [](plat::DataSet& ds) {
        ds.applyUpdates();
        ds.commitUpdates();
    };
    Q_Email.afterPost = gravaJa;
    Q_Email.afterDelete = gravaJa;

    Q_TipoEmail.sql().setText(
        QStringLiteral("SELECT CODIGO, DESCRICAO FROM TALDA_VEN.V_TIPO_EMAIL ORDER BY CODIGO"));

    Q_Telefones.setName(QStringLiteral("Q_Telefones"));
    Q_Telefones.sql().setText(QStringLiteral(
        "SELECT T.*, CAST(CASE T.TIPO_TELEFONE WHEN 'PR' THEN 'Principal' WHEN 'CO' THEN "
        "'Comercial'\n"
        "       WHEN 'RS' THEN 'Residencial' WHEN 'CE' THEN 'Celular' WHEN 'OU' THEN 'Outros'\n"
        "       WHEN 'RC' THEN 'Recado' WHEN 'FX' THEN 'Fax' END AS VARCHAR(11)) AS "
        "DESCRICAO_TIPO\n"
        "  FROM TALDA_VEN.TELEFONE_ENTIDADE T WHERE T.ID_ENTIDADE = :ID_ENTIDADE\n"
        " ORDER BY T.ID_TELEFONE_ENTIDADE"));
    Q_Telefones.setCachedUpdates(true);
    Q_Telefones.setUpdateObject(&Upd_Telefones);
    Upd_Telefones.insertSql().setText(
        insertSql(QStringLiteral("TALDA_VEN.TELEFONE_ENTIDADE"),
                  {QStringLiteral("ID_TELEFONE_ENTIDADE"), QStringLiteral("ID_ENTIDADE"),
                   QStringLiteral("TIPO_TELEFONE"), QStringLiteral("DDI"), QStringLiteral("DDD"),
                   QStringLiteral("NUMERO_TELEFONE")}));
    Upd_Telefones.modifySql().setText(
        updateSql(QStringLiteral("TALDA_VEN.TELEFONE_ENTIDADE"),
                  {QStringLiteral("TIPO_TELEFONE"), QStringLiteral("DDI"), QStringLiteral("DDD"),
                   QStringLiteral("NUMERO_TELEFONE")},
                  QStringLiteral("ID_TELEFONE_ENTIDADE = :OLD_ID_TELEFONE_ENTIDADE")));
    Upd_Telefones.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_VEN.TELEFONE_ENTIDADE WHERE ID_TELEFONE_ENTIDADE = "
                       ":OLD_ID_TELEFONE_ENTIDADE"));
    Q_Telefones.onNewRecord = [this](plat::DataSet& ds) {
        poe(ds, "ID_TELEFONE_ENTIDADE",
            static_cast<long long>(
                frame::NextSequenceValue(QStringLiteral("TALDA_VEN.SQ_TELEFONE_ENTIDADE"))));
        poe(ds, "ID_ENTIDADE", qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE")).value());
    };
    Q_Telefones.beforePost = [this](plat::DataSet& ds) {
        if (!GravaEntidade())
            aborta();
        static const QMap<QString, QString> tipos = {
            {QStringLiteral("Principal"), QStringLiteral("PR")},
            {QStringLiteral("Comercial"), QStringLiteral("CO")},
            {QStringLiteral("Residencial"), QStringLiteral("RS")},
            {QStringLiteral("Celular"), QStringLiteral("CE")},
            {QStringLiteral("Outros"), QStringLiteral("OU")},
            {QStringLiteral("Recado"), QStringLiteral("RC")},
            {QStringLiteral("Fax"), QStringLiteral("FX")}};
        const QString descricao = texto(ds, "DESCRICAO_TIPO");
        if (!tipos.contains(descricao)) {
            erro(QStringLiteral("Tipo de Telefone inválido!"));
            aborta();
        }
        poe(ds, "TIPO_TELEFONE", tipos.value(descricao));
        ValidaTelefone(1, texto(ds, "NUMERO_TELEFONE"), QLatin1Char('T'));
    };
    Q_Telefones.afterPost = gravaJa;
    Q_Telefones.afterDelete = gravaJa;
}

void TF_Entidade2_Detalhe::montaPapeis() {
    const auto papel = [](plat::Query& q, const char* nome, const QString& sql,
                          plat::UpdateSql& u) {
        q.setName(QString::fromLatin1(nome));
        q.sql().setText(sql);
        q.setCachedUpdates(true);
        q.setUpdateObject(&u);
    };
    papel(qryAssessorPecuario, "qryAssessorPecuario",
          QStringLiteral(
              "SELECT ID_ASSESSOR_PECUARIO, ID_ENTIDADE, ID_TIPO_COMISSAO\n"
              "  FROM TALDA_PEC.ASSESSOR_PECUARIO WHERE ID_ENTIDADE = :ID_ENTIDADE\n"
              "UNION\n"
              "SELECT 0, R.ID_ENTIDADE, 0 FROM TALDA_VEN.RELACIONAMENTO_ENTIDADE R\n"
              " WHERE R.ID_ENTIDADE = :ID_ENTIDADE AND R.ID_TIPO_ENTIDADE = :ID_TIPO_ENTIDADE\n"
              "   AND NOT EXISTS (SELECT 1 FROM TALDA_PEC.ASSESSOR_PECUARIO A\n"
              "                    WHERE A.ID_ENTIDADE = R.ID_ENTIDADE)"),
          usqlAssessorPecuario);
    const QStringList colAssessor = {QStringLiteral("ID_ASSESSOR_PECUARIO"),
                                     QStringLiteral("ID_ENTIDADE"),
                                     QStringLiteral("ID_TIPO_COMISSAO")};
    usqlAssessorPecuario.insertSql().setText(
        insertSql(QStringLiteral("talda_pec.assessor_pecuario"), colAssessor));
    usqlAssessorPecuario.modifySql().setText(
        updateSql(QStringLiteral("talda_pec.assessor_pecuario"), colAssessor,
                  QStringLiteral("ID_ASSESSOR_PECUARIO = :OLD_ID_ASSESSOR_PECUARIO")));
    usqlAssessorPecuario.deleteSql().setText(
        QStringLiteral("DELETE FROM talda_pec.assessor_pecuario WHERE ID_ASSESSOR_PECUARIO = "
                       ":OLD_ID_ASSESSOR_PECUARIO"));

    papel(qryCliente, "qryCliente",
          QStringLiteral("SELECT * FROM TALDA_FIN.V_CLIENTE WHERE ID_ENTIDADE = :ID_ENTIDADE "
                         "ORDER BY RAZAO_SOCIAL"),
          usqlCliente);
    const QStringList colCopiaCliente = {QStringLiteral("TIPO_PESSOA"),
                                         QStringLiteral("CGC"),
                                         QStringLiteral("INSCRICAO_ESTADUAL"),
                                         QStringLiteral("RAZAO_SOCIAL"),
                                         QStringLiteral("NOME_FANTAZIA"),
                                         QStringLiteral("CEP"),
                                         QStringLiteral("ENDERECO"),
                                         QStringLiteral("NUMERO"),
                                         QStringLiteral("BAIRRO"),
                                         QStringLiteral("CIDADE"),
                                         QStringLiteral("UF"),
                                         QStringLiteral("CAIXA_POSTAL"),
                                         QStringLiteral("E_MAIL"),
                                         QStringLiteral("FONE"),
                                         QStringLiteral("FAX"),
                                         QStringLiteral("CODIGO_CIDADE")};
    usqlCliente.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_FIN.CLIENTE (ID_ENTIDADE, CODIGO_CLIENTE, TIPO_PESSOA, CGC,\n"
        "  INSCRICAO_ESTADUAL, RAZAO_SOCIAL, NOME_FANTAZIA, CEP, ENDERECO, NUMERO, BAIRRO, "
        "CIDADE,\n"
        "  UF, CAIXA_POSTAL, E_MAIL, FONE, FAX, CODIGO_CIDADE, LIMITE_CREDITO, TIPO_TROCA, "
        "ORIGEM)\n"
        "VALUES (:ID_ENTIDADE, :CODIGO_CLIENTE, :TIPO_PESSOA, :CGC, NVL(:INSCRICAO_ESTADUAL, "
        "'0'),\n"
        "  :RAZAO_SOCIAL, :NOME_FANTAZIA, :CEP, :ENDERECO, :NUMERO, :BAIRRO, :CIDADE, :UF,\n"
        "  :CAIXA_POSTAL, :E_MAIL, :FONE, :FAX, :CODIGO_CIDADE, NVL(:LIMITE_CREDITO, 0),\n"
        "  :TIPO_TROCA, NVL(:ORIGEM, 'C'))"));
    usqlCliente.modifySql().setText(updateSql(QStringLiteral("TALDA_FIN.CLIENTE"), colCopiaCliente,
                                              QStringLiteral("ID_ENTIDADE = :OLD_ID_ENTIDADE")));
    usqlCliente.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_FIN.CLIENTE WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE"));
    qryCliente.onNewRecord = [](plat::DataSet& ds) { poe(ds, "TIPO_TROCA", QStringLiteral("ND")); };

    const QStringList colFornecedor = {QStringLiteral("ID_ENTIDADE"),
                                       QStringLiteral("CODIGO_FORNECEDOR"),
                                       QStringLiteral("UF"),
                                       QStringLiteral("RAZAO_SOCIAL"),
                                       QStringLiteral("NOME_FANTASIA"),
                                       QStringLiteral("ENDERECO"),
                                       QStringLiteral("NUMERO"),
                                       QStringLiteral("BAIRRO"),
                                       QStringLiteral("CIDADE"),
                                       QStringLiteral("CEP"),
                                       QStringLiteral("CGC"),
                                       QStringLiteral("INSCRICAO_ESTADUAL"),
                                       QStringLiteral("FONE"),
                                       QStringLiteral("FAX"),
                                       QStringLiteral("CAIXA_POSTAL"),
                                       QStringLiteral("TIPO_PESSOA"),
                                       QStringLiteral("E_MAIL")};
    papel(qryFornecedor, "qryFornecedor",
          QStringLiteral("SELECT ") + colFornecedor.join(QStringLiteral(", ")) +
              QStringLiteral(" FROM TALDA_MAT.FORNECEDOR WHERE ID_ENTIDADE = :ID_ENTIDADE"),
          usqlFornecedor);
    usqlFornecedor.insertSql().setText(
        insertSql(QStringLiteral("TALDA_MAT.FORNECEDOR"), colFornecedor));
    usqlFornecedor.modifySql().setText(updateSql(QStringLiteral("TALDA_MAT.FORNECEDOR"),
                                                 colFornecedor.mid(1),
                                                 QStringLiteral("ID_ENTIDADE = :OLD_ID_ENTIDADE")));
    usqlFornecedor.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_MAT.FORNECEDOR WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE"));

    const auto pessoa = [&](plat::Query& q, const char* nome, plat::UpdateSql& u,
                            const char* tipo) {
        papel(q, nome,
              QStringLiteral("SELECT ID_ENTIDADE, NOME, DATA_NASCIMENTO, DATA_DEMISSAO, SITUACAO\n"
                             "  FROM TALDA_RH.FUNCIONARIO WHERE ID_ENTIDADE = :ID_ENTIDADE AND "
                             "TIPO = '%1'\n ORDER BY DATA_DEMISSAO DESC")
                  .arg(QString::fromLatin1(tipo)),
              u);
        u.insertSql().setText(QStringLiteral("/* the role screen inserts its rows */"));
        u.modifySql().setText(
            QStringLiteral(
                "UPDATE TALDA_RH.FUNCIONARIO SET NOME = :NOME, DATA_NASCIMENTO = "
                ":DATA_NASCIMENTO\n WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE AND TIPO = '%1'")
                .arg(QString::fromLatin1(tipo)));
        u.deleteSql().setText(
            QStringLiteral("DELETE FROM TALDA_RH.FUNCIONARIO WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE\n"
                           "   AND DATA_DEMISSAO IS NULL AND TIPO = '%1'")
                .arg(QString::fromLatin1(tipo)));
    };
    pessoa(qryFuncionario, "qryFuncionario", usqlFuncionario, "PR");
    pessoa(qryTerceiro, "qryTerceiro", usqlTerceiro, "TR");

    papel(qryPecuarista, "qryPecuarista",
          QStringLiteral(
              "SELECT * FROM TALDA_VEN.RELACIONAMENTO_ENTIDADE\n"
              " WHERE ID_ENTIDADE = :ID_ENTIDADE AND ID_TIPO_ENTIDADE = :ID_TIPO_ENTIDADE"),
          usqlPecuarista);
    usqlPecuarista.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE,\n"
        "  ID_TIPO_ENTIDADE) VALUES (:ID_RELACIONAMENTO_ENTIDADE, :ID_ENTIDADE, "
        ":ID_TIPO_ENTIDADE)"));
    usqlPecuarista.modifySql().setText(QStringLiteral("/* nothing to change */"));
    usqlPecuarista.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_PEC.PECUARISTA WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE"));

    const QStringList colRepresentante = {
        QStringLiteral("ID_ENTIDADE"),  QStringLiteral("TIPO_PESSOA"),
        QStringLiteral("CGC_CPF"),      QStringLiteral("INSCRICAO_ESTADUAL_RG"),
        QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("NOME_FANTASIA"),
        QStringLiteral("CEP"),          QStringLiteral("ENDERECO"),
        QStringLiteral("NUMERO"),       QStringLiteral("BAIRRO"),
        QStringLiteral("CIDADE"),       QStringLiteral("UF"),
        QStringLiteral("CAIXA_POSTAL"), QStringLiteral("E_MAIL"),
        QStringLiteral("FONE"),         QStringLiteral("FAX"),
        QStringLiteral("FONE_CELULAR")};
    papel(qryRepresentante, "qryRepresentante",
          QStringLiteral("SELECT ") + colRepresentante.join(QStringLiteral(", ")) +
              QStringLiteral(" FROM TALDA_FIN.REPRESENTANTE WHERE ID_ENTIDADE = :ID_ENTIDADE"),
          usqlRepresentante);
    usqlRepresentante.insertSql().setText(
        insertSql(QStringLiteral("TALDA_FIN.REPRESENTANTE"), colRepresentante));
    usqlRepresentante.modifySql().setText(
        updateSql(QStringLiteral("TALDA_FIN.REPRESENTANTE"), colRepresentante.mid(1),
                  QStringLiteral("ID_ENTIDADE = :OLD_ID_ENTIDADE")));
    usqlRepresentante.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_FIN.REPRESENTANTE WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE"));

    const QStringList colTransportadora = {QStringLiteral("SEQUENCIAL_TRANSPORTADORA"),
                                           QStringLiteral("ID_ENTIDADE"),
                                           QStringLiteral("RAZAO_SOCIAL"),
                                           QStringLiteral("ENDERECO"),
                                           QStringLiteral("NUMERO"),
                                           QStringLiteral("BAIRRO"),
                                           QStringLiteral("CIDADE"),
                                           QStringLiteral("CEP"),
                                           QStringLiteral("UF"),
                                           QStringLiteral("CGC"),
                                           QStringLiteral("INSCRICAO_ESTADUAL"),
                                           QStringLiteral("TELEFONE"),
                                           QStringLiteral("FAX")};
    papel(qryTransportadora, "qryTransportadora",
          QStringLiteral("SELECT ") + colTransportadora.join(QStringLiteral(", ")) +
              QStringLiteral(" FROM TALDA_VEN.TRANSPORTADORA WHERE ID_ENTIDADE = :ID_ENTIDADE"),
          usqlTransportadora);
    const QString chaveTransp = QStringLiteral(
        "SEQUENCIAL_TRANSPORTADORA = :OLD_SEQUENCIAL_TRANSPORTADORA AND ID_ENTIDADE = "
        ":OLD_ID_ENTIDADE");
    usqlTransportadora.insertSql().setText(
        insertSql(QStringLiteral("TALDA_VEN.TRANSPORTADORA"), colTransportadora));
    usqlTransportadora.modifySql().setText(updateSql(QStringLiteral("TALDA_VEN.TRANSPORTADORA"),
                                                     colTransportadora.mid(2), chaveTransp));
    usqlTransportadora.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_VEN.TRANSPORTADORA WHERE ") + chaveTransp);

    const QStringList colCooperado = {
        QStringLiteral("ID_COOPERADO"),  QStringLiteral("CODIGO_COOPERADO"),
        QStringLiteral("DATA_ADMISSAO"), QStringLiteral("DATA_DESLIGAMENTO"),
        QStringLiteral("ID_ENTIDADE"),   QStringLiteral("SEQUENCIAL_TRANSPORTADORA"),
        QStringLiteral("TIPO_CARRETO")};
    papel(qry_Cooperado, "qry_Cooperado",
          QStringLiteral("SELECT * FROM TALDA_COOP.COOPERADO WHERE ID_ENTIDADE = :ID_ENTIDADE"),
          UsqlCooperado);
    UsqlCooperado.insertSql().setText(
        insertSql(QStringLiteral("TALDA_COOP.COOPERADO"), colCooperado));
    UsqlCooperado.modifySql().setText(
        updateSql(QStringLiteral("TALDA_COOP.COOPERADO"), colCooperado,
                  QStringLiteral("ID_COOPERADO = :OLD_ID_COOPERADO")));
    UsqlCooperado.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_COOP.COOPERADO WHERE ID_COOPERADO = :OLD_ID_COOPERADO"));
}

void TF_Entidade2_Detalhe::montaTela() {
    resize(745, 600);
    B_Historico =
        ToolBar1->insertButton(QStringLiteral("B_Historico"), QStringLiteral("&Histórico"),
                               QStringLiteral("Histórico de alterações"), B_Sair);
    B_Bloquear = ToolBar1->insertButton(QStringLiteral("B_Bloquear"), QStringLiteral("&Inativar"),
                                        QStringLiteral("Ativa ou inativa a entidade"), B_Sair);
    B_Novo->setHint(QStringLiteral("Abre uma nona entidade"));
    B_Sair->setHint(QStringLiteral("Fecha o formulário de detalhe"));
    B_Sair->onClick = [this](QWidget&) {
        PostaEmailPendente();
        VerificaEmailFaturamento();
        fecha(plat::mrCancel);
    };
    B_Historico->onClick = [this](QWidget&) { B_HistoricoClick(); };
    B_Bloquear->onClick = [this](QWidget&) { B_BloquearClick(); };

    PnlEntidadeBloqueada = new plat::Panel(QStringLiteral("PnlEntidadeBloqueada"), body());
    PnlEntidadeBloqueada->setColor(Qt::red);
    auto* bloqueada = new QHBoxLayout(PnlEntidadeBloqueada);
    bloqueada->addWidget(new plat::Label(QStringLiteral("lblEntidadeBloqueada"),
                                         QStringLiteral("ENTIDADE INATIVADA"),
                                         PnlEntidadeBloqueada));
    PnlEntidadeBloqueada->setVisible(false);
    bodyLayout()->addWidget(PnlEntidadeBloqueada);

    // The role hub.
    gbTiposEntidade = new plat::GroupBox(QStringLiteral("gbTiposEntidade"),
                                         QStringLiteral("Tipos da Entidade"), body());
    auto* hub = new QGridLayout(gbTiposEntidade);
    static const char* const radios[kTiposEntidade][4] = {
        {"rbAssessorPecuario", "cbAssessorPecuario", "Assessor Pecuário", ""},
        {"rbCliente", "cbCliente", "Cliente", ""},
        {"rbFornecedor", "cbFornecedor", "Fornecedor", ""},
        {"rbFuncionario", "cbFuncionario", "Funcionário", ""},
        {"rbPecuarista", "cbPecuarista", "Pecuarista", ""},
        {"rbRepresentante", "cbRepresentante", "Agente", ""},
        {"rbTransportadora", "cbTransportadora", "Transportadora", ""},
        {"rbCooperado", "cbCooperado", "Cooperado", ""},
        {"rbTerceiro", "cbTerceiro", "Terceiro", ""}};
    for (int i = 0; i < kTiposEntidade; ++i) {
        cbTipos[size_t(i)] =
            new plat::CheckBox(QString::fromLatin1(radios[i][1]), QString(), gbTiposEntidade);
        cbTipos[size_t(i)]->setEnabled(false);
        rbTipos[size_t(i)] = new plat::RadioButton(
            QString::fromLatin1(radios[i][0]), QString::fromUtf8(radios[i][2]), gbTiposEntidade);
        rbTipos[size_t(i)]->onClick = [this](QWidget&) { RadioTipoClick(); };
        hub->addWidget(cbTipos[size_t(i)], i % 5, (i / 5) * 2);
        hub->addWidget(rbTipos[size_t(i)], i % 5, (i / 5) * 2 + 1);
    }
    rbAssessorPecuario = rbTipos[0], rbCliente = rbTipos[1], rbFornecedor = rbTipos[2];
    rbFuncionario = rbTipos[3], rbPecuarista = rbTipos[4], rbRepresentante = rbTipos[5];
    rbTransportadora = rbTipos[6], rbCooperado = rbTipos[7], rbTerceiro = rbTipos[8];
    cbAssessorPecuario = cbTipos[0], cbCliente = cbTipos[1], cbFornecedor = cbTipos[2];
    cbFuncionario = cbTipos[3], cbPecuarista = cbTipos[4], cbRepresentante = cbTipos[5];
    cbTransportadora = cbTipos[6], cbCooperado = cbTipos[7], cbTerceiro = cbTipos[8];
    bbEditTipoEntidade = new plat::Button(QStringLiteral("bbEditTipoEntidade"),
                                          QStringLiteral("&Detalhe"), gbTiposEntidade);
    bbDelTipoEntidade = new plat::Button(QStringLiteral("bbDelTipoEntidade"),
                                         QStringLiteral("&Excluir"), gbTiposEntidade);
    bbEditTipoEntidade->setEnabled(false);
    bbDelTipoEntidade->setEnabled(false);
    bbEditTipoEntidade->onClick = [this](QWidget&) { bbEditTipoEntidadeClick(); };
    bbDelTipoEntidade->onClick = [this](QWidget&) { bbDelTipoEntidadeClick(); };
    hub->addWidget(bbEditTipoEntidade, 0, 4);
    hub->addWidget(bbDelTipoEntidade, 1, 4);

    PageControl1 = new plat::PageControl(QStringLiteral("PageControl1"), body());
    tsDados = PageControl1->addPage(QStringLiteral("tsDados"), QStringLiteral("Dados"));
    tsEmail = PageControl1->addPage(QStringLiteral("tsEmail"), QStringLiteral("E&mail"));
    tsTelefones =
        PageControl1->addPage(QStringLiteral("tsTelefones"), QStringLiteral("&Telefones"));
    bodyLayout()->addWidget(PageControl1);

    auto* g = new QGridLayout(tsDados);
    int linha = 0;
    const auto rotulo = [&](const char* nome, const QString& texto) {
        return new plat::Label(QString::fromLatin1(nome), texto, tsDados);
    };
    const auto campo = [&](const char* nome, const char* coluna) {
        auto* e = new plat::DBEdit(QString::fromLatin1(nome), tsDados);
        e->setDataField(&dsEntidade, QString::fromLatin1(coluna));
        return e;
    };
    dbrgFormaJuridica = new plat::DBRadioGroup(QStringLiteral("dbrgFormaJuridica"),
                                               QStringLiteral("Tipo"), tsDados);
    dbrgFormaJuridica->setItems({QStringLiteral("Pessoa Jurídica"), QStringLiteral("Pessoa Física"),
                                 QStringLiteral("Exterior")},
                                3);
    dbrgFormaJuridica->values = {QStringLiteral("J"), QStringLiteral("F"), QStringLiteral("E")};
    dbrgFormaJuridica->setDataField(&dsEntidade, QStringLiteral("TIPO_ENTIDADE"));
    dbrgFormaJuridica->onClick = [this](QWidget&) { dbrgFormaJuridicaClick(); };
    dbrgFormaJuridica->onExit = [this](QWidget&) { dbrgFormaJuridicaExit(); };
    g->addWidget(dbrgFormaJuridica, linha++, 0, 1, 6);

    lblCodigo = rotulo("lblCodigo", QStringLiteral("Código"));
    edtCodigoEntidade = campo("edtCodigoEntidade", "CODIGO_ENTIDADE");
    lblDocumento = rotulo("lblDocumento", QStringLiteral("CNPJ"));
    edtCPF_CNPJ = new TDBMaskEdit(QStringLiteral("edtCPF_CNPJ"), tsDados);
    edtCPF_CNPJ->setDataField(&dsEntidade, QStringLiteral("CPF_CNPJ"));
    edtCPF_CNPJ->onExit = [this](QWidget&) { edtCPF_CNPJExit(); };
    btnPesquisaCPF_CNPJ = new plat::SpeedButton(QStringLiteral("btnPesquisaCPF_CNPJ"),
                                                QStringLiteral("..."), tsDados);
    btnPesquisaCPF_CNPJ->onClick = [this](QWidget&) { btnPesquisaCPF_CNPJClick(); };
    CB_DocumentoTemporario = new plat::DBCheckBox(QStringLiteral("CB_DocumentoTemporario"),
                                                  QStringLiteral("Doc. Temporário"), tsDados);
    CB_DocumentoTemporario->valueChecked = QStringLiteral("1");
    CB_DocumentoTemporario->valueUnchecked = QStringLiteral("0");
    CB_DocumentoTemporario->setDataField(&dsEntidade, QStringLiteral("DOCUMENTO_TEMPORARIO"));
    g->addWidget(lblCodigo, linha, 0);
    g->addWidget(edtCodigoEntidade, linha, 1);
    g->addWidget(lblDocumento, linha, 2);
    g->addWidget(edtCPF_CNPJ, linha, 3);
    g->addWidget(btnPesquisaCPF_CNPJ, linha, 4);
    g->addWidget(CB_DocumentoTemporario, linha++, 5);

    lblInscricaoEstadual = rotulo("lblInscricaoEstadual", QStringLiteral("Inscrição Estadual"));
    edtRG_Inscricao = campo("edtRG_Inscricao", "RG_INSCRICAO");
    edtInscricaoMunicipal = campo("edtInscricaoMunicipal", "INSCRICAO_MUNICIPAL");
    for (plat::DBEdit* e : {edtRG_Inscricao, edtInscricaoMunicipal})
        e->onExit = [this](QWidget&) { edtRG_InscricaoExit(); };
    g->addWidget(lblInscricaoEstadual, linha, 0);
    g->addWidget(edtRG_Inscricao, linha, 1);
    g->addWidget(rotulo("lblInscricaoMunicipal", QStringLiteral("Inscrição Municipal")), linha, 2);
    g->addWidget(edtInscricaoMunicipal, linha++, 3);

    lblNome = rotulo("lblNome", QStringLiteral("Razão Social"));
    edtNome = campo("edtNome", "NOME");
    edtNome->onExit = [this](QWidget&) { edtNomeExit(); };
    edtFantasia = campo("edtFantasia", "FANTASIA");
    g->addWidget(lblNome, linha, 0);
    g->addWidget(edtNome, linha++, 1, 1, 5);
    g->addWidget(rotulo("lblFantasia", QStringLiteral("Nome Fantasia")), linha, 0);
    g->addWidget(edtFantasia, linha++, 1, 1, 5);

    edtCEP = new TDBMaskEdit(QStringLiteral("edtCEP"), tsDados);
    edtCEP->setDataField(&dsEntidade, QStringLiteral("CEP"));
    edtCEP->onExit = [this](QWidget&) { edtCEPExit(); };
    edtCEP->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) {
            key = 0;
            btnPesquisaCEPClick();
        }
    };
    btnPesquisaCEP =
        new plat::SpeedButton(QStringLiteral("btnPesquisaCEP"), QStringLiteral("..."), tsDados);
    btnPesquisaCEP->onClick = [this](QWidget&) { btnPesquisaCEPClick(); };
    sbCadastroCep = new plat::SpeedButton(QStringLiteral("sbCadastroCep"),
                                          QStringLiteral("Cadastrar Cep"), tsDados);
    sbCadastroCep->onClick = [this](QWidget&) { sbCadastroCepClick(); };
    g->addWidget(rotulo("lblCEP", QStringLiteral("CEP")), linha, 0);
    g->addWidget(edtCEP, linha, 1);
    g->addWidget(btnPesquisaCEP, linha, 2);
    g->addWidget(sbCadastroCep, linha++, 3);

    edtEndereco = campo("edtEndereco", "ENDERECO");
    edtNumero = campo("edtNumero", "NUMERO");
    edtComplemento = campo("edtComplemento", "COMPLEMENTO_ENDERECO");
    edtBairro = campo("edtBairro", "BAIRRO");
    edtCidade = campo("edtCidade", "CIDADE");
    edtUF = new TDBMaskEdit(QStringLiteral("edtUF"), tsDados);
    edtUF->setDataField(&dsEntidade, QStringLiteral("UF"));
    g->addWidget(rotulo("lblEndereco", QStringLiteral("Endereço")), linha, 0);
    g->addWidget(edtEndereco, linha, 1, 1, 3);
    g->addWidget(rotulo("lblNumero", QStringLiteral("Número")), linha, 4);
    g->addWidget(edtNumero, linha++, 5);
    g->addWidget(rotulo("lblComplemento", QStringLiteral("Complemento")), linha, 0);
    g->addWidget(edtComplemento, linha, 1, 1, 2);
    g->addWidget(rotulo("lblBairro", QStringLiteral("Bairro")), linha, 3);
    g->addWidget(edtBairro, linha++, 4, 1, 2);
    g->addWidget(rotulo("lblCidade", QStringLiteral("Cidade")), linha, 0);
    g->addWidget(edtCidade, linha, 1, 1, 3);
    g->addWidget(rotulo("lblUF", QStringLiteral("UF")), linha, 4);
    g->addWidget(edtUF, linha++, 5);

    edtCodigoPais = campo("edtCodigoPais", "CODIGO_PAIS");
    edtCodigoPais->onExit = [this](QWidget&) { edtCodigoPaisExit(); };
    edtCodigoPais->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && btnPais->isEnabled()) {
            key = 0;
            btnPaisClick();
        }
    };
    btnPais = new plat::SpeedButton(QStringLiteral("btnPais"), QStringLiteral("..."), tsDados);
    btnPais->onClick = [this](QWidget&) { btnPaisClick(); };
    txtDescricaoPais = new plat::DBText(QStringLiteral("txtDescricaoPais"), tsDados);
    txtDescricaoPais->setDataField(&dsEntidade, QStringLiteral("DESCRICAO_PAIS"));
    g->addWidget(rotulo("lblPais", QStringLiteral("País")), linha, 0);
    g->addWidget(edtCodigoPais, linha, 1);
    g->addWidget(btnPais, linha, 2);
    g->addWidget(txtDescricaoPais, linha++, 3, 1, 3);

    edtFone = campo("edtFone", "FONE");
    edtFax = campo("edtFax", "FAX");
    edtCelular = campo("edtCelular", "CELULAR");
    edtFone->onExit = [this](QWidget&) {
        if (!edtFone->text().trimmed().isEmpty())
            ValidaTelefone(0, edtFone->text(), QLatin1Char('T'));
    };
    edtFax->onExit = [this](QWidget&) {
        if (!edtFax->text().trimmed().isEmpty())
            ValidaTelefone(0, edtFax->text(), QLatin1Char('F'));
    };
    edtCelular->onExit = [this](QWidget&) {
        if (!edtCelular->text().trimmed().isEmpty())
            ValidaTelefone(0, edtCelular->text(), QLatin1Char('C'));
    };
    lblFone = rotulo("lblFone", QStringLiteral("Telefone"));
    lblFax = rotulo("lblFax", QStringLiteral("FAX"));
    lblCelular = rotulo("lblCelular", QStringLiteral("Celular"));
    g->addWidget(lblFone, linha, 0);
    g->addWidget(edtFone, linha, 1);
    g->addWidget(lblFax, linha, 2);
    g->addWidget(edtFax, linha, 3);
    g->addWidget(lblCelular, linha, 4);
    g->addWidget(edtCelular, linha++, 5);

    edtEmail = campo("edtEmail", "E_MAIL");
    edtContato = campo("edtContato", "CONTATO");
    edtCaixaPostal = campo("edtCaixaPostal", "CAIXA_POSTAL");
    g->addWidget(rotulo("lblEmail", QStringLiteral("E-Mail")), linha, 0);
    g->addWidget(edtEmail, linha, 1, 1, 3);
    g->addWidget(rotulo("lblCaixaPostal", QStringLiteral("Caixa Postal")), linha, 4);
    g->addWidget(edtCaixaPostal, linha++, 5);
    g->addWidget(rotulo("lblContato", QStringLiteral("Contato")), linha, 0);
    g->addWidget(edtContato, linha++, 1, 1, 5);

    gbDadosAdicionais = new plat::GroupBox(QStringLiteral("gbDadosAdicionais"),
                                           QStringLiteral("Dados Adicionais"), tsDados);
    auto* adicionais = new QHBoxLayout(gbDadosAdicionais);
    pnlPessoaJuridica = new plat::Panel(QStringLiteral("pnlPessoaJuridica"), gbDadosAdicionais);
    auto* pj = new QHBoxLayout(pnlPessoaJuridica);
    SpeedButton1 = new plat::SpeedButton(QStringLiteral("SpeedButton1"), QStringLiteral("SEFAZ"),
                                         pnlPessoaJuridica);
    SpeedButton1->setHint(QStringLiteral("Obter dados na SEFAZ e atualizar"));
    SpeedButton1->onClick = [this](QWidget&) { SpeedButton1Click(); };
    cbSimplesNacional =
        new plat::DBCheckBox(QStringLiteral("cbSimplesNacional"),
                             QStringLiteral("Optante Simples Nacional"), pnlPessoaJuridica);
    cbSimplesNacional->valueChecked = QStringLiteral("1");
    cbSimplesNacional->valueUnchecked = QStringLiteral("0");
    cbSimplesNacional->setDataField(&dsEntidade, QStringLiteral("SIMPLES_NACIONAL"));
    edtCNAE = new plat::DBEdit(QStringLiteral("edtCNAE"), pnlPessoaJuridica);
    edtCNAE->setDataField(&dsEntidade, QStringLiteral("CODIGO_CNAE"));
    edtCNAE->onExit = [this](QWidget&) { edtCPF_CNPJExit(); };
    pj->addWidget(SpeedButton1);
    pj->addWidget(cbSimplesNacional);
    pj->addWidget(
        new plat::Label(QStringLiteral("lblCNAE"), QStringLiteral("CNAE"), pnlPessoaJuridica));
    pj->addWidget(edtCNAE);
    pnlPessoaFisica = new plat::Panel(QStringLiteral("pnlPessoaFisica"), gbDadosAdicionais);
    auto* pf = new QHBoxLayout(pnlPessoaFisica);
    edtDataNascimento = new plat::DBDateEdit(QStringLiteral("edtDataNascimento"), pnlPessoaFisica);
    edtDataNascimento->setDataField(&dsEntidade, QStringLiteral("DATA_NASCIMENTO"));
    pf->addWidget(new plat::Label(QStringLiteral("lblDataNascimento"),
                                  QStringLiteral("Data Nascimento"), pnlPessoaFisica));
    pf->addWidget(edtDataNascimento);
    pnlNumeroRG = new plat::Panel(QStringLiteral("pnlNumeroRG"), gbDadosAdicionais);
    auto* rg = new QHBoxLayout(pnlNumeroRG);
    edtNumeroRG = new plat::DBEdit(QStringLiteral("edtNumeroRG"), pnlNumeroRG);
    edtNumeroRG->setDataField(&dsEntidade, QStringLiteral("NUMERO_RG"));
    rg->addWidget(
        new plat::Label(QStringLiteral("lblNumeroRG"), QStringLiteral("RG"), pnlNumeroRG));
    rg->addWidget(edtNumeroRG);
    pnlRegimeEspecial = new plat::Panel(QStringLiteral("pnlRegimeEspecial"), gbDadosAdicionais);
    auto* re = new QHBoxLayout(pnlRegimeEspecial);
    cbRegimeEspecial = new plat::DBCheckBox(QStringLiteral("cbRegimeEspecial"),
                                            QStringLiteral("Regime Especial"), pnlRegimeEspecial);
    cbRegimeEspecial->valueChecked = QStringLiteral("1");
    cbRegimeEspecial->valueUnchecked = QStringLiteral("0");
    cbRegimeEspecial->setDataField(&dsEntidade, QStringLiteral("REGIME_ESPECIAL"));
    re->addWidget(cbRegimeEspecial);
    for (QWidget* w : std::initializer_list<QWidget*>{pnlPessoaJuridica, pnlPessoaFisica,
                                                      pnlNumeroRG, pnlRegimeEspecial})
        adicionais->addWidget(w);
    g->addWidget(gbDadosAdicionais, linha++, 0, 1, 6);

    memObservacao = new plat::DBMemo(QStringLiteral("memObservacao"), tsDados);
    memObservacao->setDataField(&dsEntidade, QStringLiteral("OBSERVACAO"));
    g->addWidget(rotulo("lblObservacao", QStringLiteral("Observação")), linha, 0);
    g->addWidget(memObservacao, linha++, 1, 1, 5);

    pnlConsultaSefaz = new plat::Panel(QStringLiteral("pnlConsultaSefaz"), this);
    auto* sefaz = new QHBoxLayout(pnlConsultaSefaz);
    sefaz->addWidget(new plat::Label(
        QStringLiteral("lblConsultaSefaz"),
        QStringLiteral("Realizando consulta na SEFAZ, por favor aguarde!"), pnlConsultaSefaz));
    pnlConsultaSefaz->setVisible(false);

    // E-mails.
    auto* em = new QVBoxLayout(tsEmail);
    dbgEmail = new plat::DBGrid(QStringLiteral("dbgEmail"), tsEmail);
    dbgEmail->setDataSource(&dsEmail);
    dbgEmail->setColumns(
        {plat::GridColumn(QStringLiteral("TIPO_MAIL"), QStringLiteral("Tipo"), 120),
         plat::GridColumn(QStringLiteral("EMAIL"), QStringLiteral("E-Mail"), 400)});
    // The type is chosen by its description and stored as its code.
    dbgEmail->columns()[0].lookupSource = &dsTipoEmail;
    dbgEmail->columns()[0].lookupKey = QStringLiteral("CODIGO");
    dbgEmail->columns()[0].lookupText = QStringLiteral("DESCRICAO");
    dbgEmail->setColumns(dbgEmail->columns());
    B_AdicionaEmail =
        new plat::Button(QStringLiteral("B_AdicionaEmail"), QStringLiteral("&Adiciona"), tsEmail);
    B_ExcluiEmail =
        new plat::Button(QStringLiteral("B_ExcluiEmail"), QStringLiteral("E&xclui"), tsEmail);
    B_AdicionaEmail->onClick = [this](QWidget&) { B_AdicionaEmailClick(); };
    B_ExcluiEmail->onClick = [this](QWidget&) { B_ExcluiEmailClick(); };
    em->addWidget(dbgEmail);
    auto* emb = new QHBoxLayout;
    emb->addWidget(B_AdicionaEmail);
    emb->addWidget(B_ExcluiEmail);
    emb->addStretch();
    em->addLayout(emb);

    // Phones.
    auto* tel = new QVBoxLayout(tsTelefones);
    dbgTelefones = new plat::DBGrid(QStringLiteral("dbgTelefones"), tsTelefones);
    dbgTelefones->setDataSource(&dsTelefones);
    dbgTelefones->setColumns(
        {plat::GridColumn(QStringLiteral("DESCRICAO_TIPO"), QStringLiteral("Tipo"), 110),
         plat::GridColumn(QStringLiteral("DDI"), QStringLiteral("DDI"), 50),
         plat::GridColumn(QStringLiteral("DDD"), QStringLiteral("DDD"), 50),
         plat::GridColumn(QStringLiteral("NUMERO_TELEFONE"), QStringLiteral("Número"), 150)});
    dbgTelefones->columns()[0].pickList = {
        QStringLiteral("Principal"), QStringLiteral("Comercial"), QStringLiteral("Residencial"),
        QStringLiteral("Celular"),   QStringLiteral("Outros"),    QStringLiteral("Recado"),
        QStringLiteral("Fax")};
    dbgTelefones->setColumns(dbgTelefones->columns());
    dbgTelefones->setNewRowText(QStringLiteral("Clique aqui para incluir um novo registro"));
    dbgTelefones->onNewRow = [this](plat::DBGrid&) { B_AdicionaClick(); };
    B_Adiciona =
        new plat::Button(QStringLiteral("B_Adiciona"), QStringLiteral("&Adiciona"), tsTelefones);
    B_Exclui = new plat::Button(QStringLiteral("B_Exclui"), QStringLiteral("E&xclui"), tsTelefones);
    B_Adiciona->onClick = [this](QWidget&) { B_AdicionaClick(); };
    B_Exclui->onClick = [this](QWidget&) { B_ExcluiClick(); };
    tel->addWidget(dbgTelefones);
    auto* telb = new QHBoxLayout;
    telb->addWidget(B_Adiciona);
    telb->addWidget(B_Exclui);
    telb->addStretch();
    tel->addLayout(telb);

    // The save button follows the row's state and the e-mail rows'.
    const auto estado = [this](plat::DataEvent e, plat::Field*) {
        if (e == plat::DataEvent::StateChanged || e == plat::DataEvent::Opened)
            B_Grava->setEnabled(qryEntidade.editing() || Q_Email.editing());
    };
    dsEntidade.listen(estado);
    // The role radios follow every change of the row's state.
    dsEntidade.listen([this](plat::DataEvent e, plat::Field*) {
        if (e == plat::DataEvent::StateChanged && qryEntidade.active())
            HabilitaTiposEntidade();
    });
    dsEmail.listen(estado);
}

// ---------------------------------------------------------------- life cycle

void TF_Entidade2_Detalhe::fecha(int resultado) {
    if (showingModal())
        setModalResult(resultado);
    else
        closeForm();
}

int TF_Entidade2_Detalhe::configInt(const QString& coluna) {
    const plat::Value v = frame::ConfigValue(coluna);
    return v.isNull() ? 0 : int(v.toInt());
}

bool TF_Entidade2_Detalhe::brasil() {
    if (!Q_ConfigTalda.active())
        Q_ConfigTalda.open();
    return Q_ConfigTalda.fieldByName(QStringLiteral("CODIGO_PAIS_EMPRESA")).asInteger() == 55;
}

void TF_Entidade2_Detalhe::focaCampo(QWidget* w) {
    if (w && w->isEnabled() && w->isVisible())
        w->setFocus();
}

void TF_Entidade2_Detalhe::FormCreate() {
    F_Entidade2_Detalhe = this;
    // Record editors opened inside the party's edit commit through it.
    forms::TF_DetailGrid2::commitCallersTransaction = &confirmaPelaEntidade;
    Q_ConfigTalda.close();
    Q_ConfigTalda.open();
    for (const TPapelEntidade& p : kPapeis)
        Q_Parametro_Setup.paramByName(QString::fromLatin1(p.colunaSetup)).setAsInteger(p.codigo);
    Q_Parametro_Setup.open();
    F_SEFAZ = plat::Form::create<TF_SEFAZ>(nullptr);
    F_CEP = plat::Form::create<TF_CEP>(nullptr);
    F_Historico_Entidade = plat::Form::create<TF_Historico_Entidade>(nullptr);
    alterandoCliente = false;
    ativandoDaTelaVeiculos = false;
}

void TF_Entidade2_Detalhe::FormDestroy() {
    if (F_Entidade2_Detalhe == this) {
        F_Entidade2_Detalhe = nullptr;
        forms::TF_DetailGrid2::commitCallersTransaction = nullptr;
    }
    if (F_SEFAZ)
        F_SEFAZ->release();
    if (F_CEP)
        F_CEP->release();
    if (F_Historico_Entidade)
        F_Historico_Entidade->release();
    F_SEFAZ = nullptr;
    F_CEP = nullptr;
    F_Historico_Entidade = nullptr;
}

void TF_Entidade2_Detalhe::aplicaMascaras() {
    edtUF->setEditMask(QStringLiteral(">ll"));
    const int tipo = dbrgFormaJuridica->itemIndex();
    const bool br = brasil();
    const QString cep = QStringLiteral("00000\\-000;1;_");
    if (tipo == 0) {
        edtCPF_CNPJ->setEditMask(br ? MASK_CNPJ
                                    : texto(Q_ConfigTalda, "EXTERIOR_MASCARA_PESSOA_JURID"));
        edtCEP->setEditMask(cep);
    } else if (tipo == 1) {
        edtCPF_CNPJ->setEditMask(br ? MASK_CPF
                                    : texto(Q_ConfigTalda, "EXTERIOR_MASCARA_PESSOA_FISICA"));
        edtCEP->setEditMask(cep);
    } else {
        edtCPF_CNPJ->setEditMask(QString());
        edtCEP->setEditMask(QString());
    }
}

void TF_Entidade2_Detalhe::FormShow() {
    resize(745, height());
    sbCadastroCep->setVisible(configInt(QStringLiteral("UTILIZA_WEBSERVICE_CEP")) == 0);
    PageControl1->setActivePage(tsDados);
    MASK_CNPJ = frame::ConfigValue(QStringLiteral("mascara_cnpj")).toString();
    MASK_CPF = frame::ConfigValue(QStringLiteral("mascara_cpf")).toString();
    aplicaMascaras();
    if (qryEntidade.active())
        dbrgFormaJuridicaClick();
    if (situacao == QLatin1String("A")) {
        dbrgFormaJuridica->setEnabled(false);
        focaCampo(edtCPF_CNPJ);
    }
    const bool novo = situacao == QLatin1String("N");
    edtCodigoEntidade->setEnabled(novo);
    edtCodigoEntidade->setReadOnly(!novo);
    edtCodigoEntidade->setColor(novo ? kWindow : kCinza);
    pnlRegimeEspecial->setVisible(cbPecuarista->checked());

    const bool telemarketing = configInt(QStringLiteral("utiliza_telemarketing")) == 1;
    tsTelefones->setTabVisible(telemarketing);
    for (QWidget* w :
         std::initializer_list<QWidget*>{edtFone, edtFax, edtCelular, lblFone, lblFax, lblCelular})
        w->setVisible(!telemarketing);
    Q_Telefones.close();
    if (qryEntidade.active()) {
        Q_Telefones.paramByName(QStringLiteral("ID_ENTIDADE"))
            .setValue(qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE")).value());
        Q_Telefones.open();
    }

    if (qryEntidade.active() && !db().inTransaction())
        db().startTransaction();

    if (situacao == QLatin1String("A")) {
        plat::Query altera;
        altera.sql().setText(QStringLiteral(
            "SELECT I.ALTERA_CPF_CNPJ FROM TALDA_VEN.ITEM_SETUP_ENTIDADE I\n"
            "  JOIN TALDA_VEN.SETUP_ENTIDADE S ON S.ID_SETUP_ENTIDADE = I.ID_SETUP_ENTIDADE\n"
            "  JOIN TALDA_VEN.TIPO_ENTIDADE T ON T.ID_TIPO_ENTIDADE = I.ID_TIPO_ENTIDADE\n"
            " WHERE UPPER(S.USERNAME) = UPPER(SESSION_USER)\n"
            "   AND T.CODIGO_TIPO_ENTIDADE = ANY (STRING_TO_ARRAY(:CODIGOS, ',')::NUMERIC[])\n"
            " ORDER BY I.ALTERA_CPF_CNPJ"));
        altera.paramByName(QStringLiteral("CODIGOS")).setAsString(ListaCodigosTipoEntidade());
        altera.open();
        if (!altera.isEmpty()) {
            const bool pode = altera.field(0).asInteger() != 0;
            edtCPF_CNPJ->setEnabled(pode);
            edtCPF_CNPJ->setReadOnly(!pode);
            edtCPF_CNPJ->setColor(pode ? kWindow : kMenu);
        }
    }
    CB_DocumentoTemporario->setVisible(configInt(QStringLiteral("UTILIZA_CONTROLE_CNPJ_TEMP")) !=
                                       0);

    Q_Email.close();
    if (qryEntidade.active()) {
        Q_Email.paramByName(QStringLiteral("id_entidade"))
            .setValue(qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE")).value());
        Q_Email.open();
    }
    Q_TipoEmail.close();
    Q_TipoEmail.open();

    mostraInativa(qryEntidade.active() && !qryEntidade.isEmpty() &&
                  qryEntidade.fieldByName(QStringLiteral("ATIVA")).asInteger() == 0);
    if (FFlagAnaliseCreditoDetalhes)
        DetalhesAnaliseCredito();
}

void TF_Entidade2_Detalhe::mostraInativa(bool inativa) {
    B_Bloquear->setText(inativa ? QStringLiteral("&Ativar") : QStringLiteral("&Inativar"));
    PnlEntidadeBloqueada->setVisible(inativa);
    frame::SetControlsEnabled(this, !inativa);
    dbgEmail->setEnabled(!inativa);
    dbgTelefones->setEnabled(!inativa);
    // The role boxes only show what is held, and the radios follow the
    // user's rights, whatever the container routine did.
    for (plat::CheckBox* c : cbTipos)
        c->setEnabled(false);
    if (qryEntidade.active())
        HabilitaTiposEntidade();
    if (inativa) {
        B_Sair->setEnabled(true);
        B_Historico->setEnabled(true);
        B_Bloquear->setEnabled(true);
    }
}

void TF_Entidade2_Detalhe::DetalhesAnaliseCredito() {
    for (plat::TabSheet* t : PageControl1->pages())
        frame::SetControlsEnabled(t, false);
    frame::SetControlsEnabled(gbTiposEntidade, false);
    for (QWidget* w : std::initializer_list<QWidget*>{B_Novo, B_Grava, B_Historico, B_Bloquear})
        w->setEnabled(false);
    Novo1->setEnabled(false);
    Grava1->setEnabled(false);
    B_Sair->setEnabled(true);
}

QString TF_Entidade2_Detalhe::ListaCodigosTipoEntidade() {
    static const TTipoEntidade ordem[] = {teCliente,          teRepresentante, teFornecedor,
                                          teTransportadora,   tePecuarista,    teFuncionario,
                                          teAssessorPecuario, teCooperado,     teTerceiro};
    QStringList codigos;
    for (TTipoEntidade t : ordem) {
        if (papelMarcado(t))
            codigos << QString::number(PapelEntidade(t).codigo);
    }
    return codigos.isEmpty() ? QStringLiteral("0") : codigos.join(QLatin1Char(','));
}

// ---------------------------------------------------------------- preparation

void TF_Entidade2_Detalhe::AbreTiposEntidade(bool abre) {
    for (int i = 0; i < kTiposEntidade; ++i)
        qryTipo(TTipoEntidade(i)).close();
    if (!abre)
        return;
    const plat::Value id = qryEntidade.active() && !qryEntidade.isEmpty()
                               ? qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE")).value()
                               : plat::Value(0);
    for (int i = 0; i < kTiposEntidade; ++i) {
        plat::Query& q = qryTipo(TTipoEntidade(i));
        q.paramByName(QStringLiteral("ID_ENTIDADE")).setValue(id);
        if (i == teAssessorPecuario || i == tePecuarista) {
            q.paramByName(QStringLiteral("ID_TIPO_ENTIDADE"))
                .setValue(Q_Parametro_Setup.fieldByName(QString::fromLatin1(kPapeis[i].colunaSetup))
                              .value());
        }
        q.open();
    }
}

void TF_Entidade2_Detalhe::PreparaDetalhe(int IDEnt, bool Insere) {
    AbreTiposEntidade(false);
    qryEntidade.close();
    qryEntidade.paramByName(QStringLiteral("ID_ENTIDADE")).setAsInteger(IDEnt);
    qryEntidade.open();
    cpfCnpjLido_ = qryEntidade.isEmpty() ? QString() : texto(qryEntidade, "CPF_CNPJ");
    AbreTiposEntidade(true);
    if (Insere)
        qryEntidade.append();
    CarregaPermissoesTipoEntidade();
    MarcaTiposEntidade();
    if (qryEntidade.active() && !db().inTransaction())
        db().startTransaction();
}

void TF_Entidade2_Detalhe::CarregaPermissoesTipoEntidade() {
    LimpaTiposEntidade(TiposPermitidos);
    qrySetupEntidade.close();
    qrySetupEntidade.open();
    for (qrySetupEntidade.first(); !qrySetupEntidade.eof(); qrySetupEntidade.next()) {
        if (qrySetupEntidade.fieldByName(QStringLiteral("PERMISSAO_CADASTRO")).asInteger() != 1 &&
            qrySetupEntidade.fieldByName(QStringLiteral("PERMISSAO_FULL")).asInteger() != 1) {
            continue;
        }
        const qint64 id =
            qrySetupEntidade.fieldByName(QStringLiteral("ID_TIPO_ENTIDADE")).asInteger();
        for (int i = 0; i < kTiposEntidade; ++i) {
            const plat::Field& f =
                Q_Parametro_Setup.fieldByName(QString::fromLatin1(kPapeis[i].colunaSetup));
            if (!f.isNull() && f.asInteger() == id)
                IncluiTipoEntidade(TiposPermitidos, TTipoEntidade(i));
        }
    }
    qrySetupEntidade.close();
}

void TF_Entidade2_Detalhe::MarcaTiposEntidade() {
    for (int i = 0; i < kTiposEntidade; ++i)
        cbTipos[size_t(i)]->setChecked(!qryTipo(TTipoEntidade(i)).isEmpty());
    HabilitaTiposEntidade();
}

bool TF_Entidade2_Detalhe::papelMarcado(TTipoEntidade t) const {
    return cbTipos[size_t(t)]->checked();
}

bool TF_Entidade2_Detalhe::algumPapelMarcado() const {
    for (plat::CheckBox* c : cbTipos) {
        if (c->checked())
            return true;
    }
    return false;
}

int TF_Entidade2_Detalhe::tipoSelecionado() const {
    for (int i = 0; i < kTiposEntidade; ++i) {
        if (rbTipos[size_t(i)]->checked())
            return i;
    }
    return -1;
}

void TF_Entidade2_Detalhe::HabilitaTiposEntidade() {
    const bool ativa = !qryEntidade.active() || qryEntidade.isEmpty() ||
                       qryEntidade.fieldByName(QStringLiteral("ATIVA")).asInteger() == 1;
    for (int i = 0; i < kTiposEntidade; ++i) {
        const bool pode = ContemTipoEntidade(TiposPermitidos, TTipoEntidade(i));
        rbTipos[size_t(i)]->setEnabled(ativa ? pode : pode && papelMarcado(TTipoEntidade(i)));
    }
    RadioTipoClick();
}

void TF_Entidade2_Detalhe::RadioTipoClick() {
    // The co-op radio is not part of the hub's search.
    int sel = -1;
    for (int i : {teAssessorPecuario, teCliente, teFornecedor, teFuncionario, tePecuarista,
                  teRepresentante, teTransportadora, teTerceiro}) {
        if (rbTipos[size_t(i)]->checked()) {
            sel = i;
            break;
        }
    }
    if (sel < 0 && rbCooperado->checked())
        sel = teCooperado;
    bbEditTipoEntidade->setText(QStringLiteral("&Detalhe"));
    bbEditTipoEntidade->setEnabled(sel >= 0);
    const bool ativa = qryEntidade.active() && !qryEntidade.isEmpty() &&
                       qryEntidade.fieldByName(QStringLiteral("ATIVA")).asInteger() == 1;
    bool apaga = sel >= 0 && papelMarcado(TTipoEntidade(sel)) && !ativandoDaTelaVeiculos && ativa;
    if (sel == teCliente && !qryCliente.isEmpty() &&
        texto(qryCliente, "ORIGEM") != QLatin1String("C")) {
        apaga = false;
    }
    if (sel == teFuncionario && !qryFuncionario.isEmpty()) {
        qryFuncionario.first();
        if (!qryFuncionario.fieldByName(QStringLiteral("DATA_DEMISSAO")).isNull())
            apaga = false;
    }
    bbDelTipoEntidade->setEnabled(apaga);
}

void TF_Entidade2_Detalhe::PegaDadosEntidade(TEntidade& e) {
    plat::DataSet& q = qryEntidade;
    e.ID = qint32(q.fieldByName(QStringLiteral("ID_ENTIDADE")).asInteger());
    e.CodigoEntidade = qint32(q.fieldByName(QStringLiteral("CODIGO_ENTIDADE")).asInteger());
    e.TipoPessoa = texto(q, "TIPO_ENTIDADE").left(1);
    e.CGC = texto(q, "CPF_CNPJ");
    e.IE = texto(q, "RG_INSCRICAO");
    e.Nome = texto(q, "NOME");
    e.DataNascimento = q.fieldByName(QStringLiteral("DATA_NASCIMENTO")).asDateTime();
    e.Fantasia = texto(q, "FANTASIA");
    e.CEP = texto(q, "CEP");
    e.Endereco = texto(q, "ENDERECO");
    e.Numero = texto(q, "NUMERO");
    e.Bairro = texto(q, "BAIRRO");
    e.Cidade = texto(q, "CIDADE");
    e.UF = texto(q, "UF");
    e.CaixaPostal = texto(q, "CAIXA_POSTAL");
    e.EMail = texto(q, "E_MAIL");
    e.Fone = texto(q, "FONE");
    e.FAX = texto(q, "FAX");
    e.Obs = texto(q, "OBSERVACAO");
    e.Celular = texto(q, "CELULAR");
}

bool TF_Entidade2_Detalhe::Verifica_Permissao_Manutencao_Agente() {
    plat::Query q;
    q.sql().setText(
        QStringLiteral("SELECT PERMITE_INCLUIR_AGENTE FROM TALDA_RH.FUNCIONARIO\n"
                       " WHERE TRIM(USERNAME) = TRIM(SESSION_USER) LIMIT 1"));
    q.open();
    if (q.isEmpty() || q.field(0).isNull() || q.field(0).asInteger() == 0) {
        plat::messageBox(
            QStringLiteral("Usuário sem Permissão para efetuar manutenção dos Agentes de Vendas! "
                           "Verificar com o Administrador do Sistema as permissões no cadastro de "
                           "Funcionário!"),
            QStringLiteral("Atenção"), plat::MsgType::Warning, plat::Btn::Ok);
        return false;
    }
    return true;
}

void TF_Entidade2_Detalhe::InsereLimiteCredito(plat::DataSet& AQuery) {
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "INSERT INTO TALDA_FIN.LIMITE_SOLICITACAO (ID_LIMITE_SOLICITACAO, CODIGO_CLIENTE, DATA,\n"
        "  USUARIO, VALOR_SOLICITADO, SITUACAO, MOTIVO, ORIGEM)\n"
        "VALUES (NEXTVAL('TALDA_FIN.SQ_LIMITE_SOLICITACAO'), :CODIGO_CLIENTE, SYSDATE(), "
        "SESSION_USER,\n"
        "  :VALOR_SOLICITADO, 'P', 'LIMITE DE CRÉDITO INICIAL', 'EN')"));
    q.paramByName(QStringLiteral("CODIGO_CLIENTE"))
        .setValue(AQuery.fieldByName(QStringLiteral("CODIGO_CLIENTE")).value());
    q.paramByName(QStringLiteral("VALOR_SOLICITADO"))
        .setValue(AQuery.fieldByName(QStringLiteral("LIMITE_CREDITO_AJUSTADO")).value());
    q.execSql();
}

// ---------------------------------------------------------------- defaults

void TF_Entidade2_Detalhe::qryEntidadeNewRecord() {
    poe(qryEntidade, "TIPO_ENTIDADE", QStringLiteral("J"));
    poe(qryEntidade, "APROVACAO", QStringLiteral("S"));
}

void TF_Entidade2_Detalhe::qryEntidadeAfterInsert() {
    const QString usuario = frame::CurrentDbUser();
    const QDate hoje = frame::ServerNow().date();
    poe(qryEntidade, "CADASTRO",
        usuario + QStringLiteral(" - ") + hoje.toString(QStringLiteral("dd/MM/yyyy")));
    poe(qryEntidade, "DATA_CADASTRO", hoje);
    poe(qryEntidade, "USUARIO", usuario);
    for (const char* c : {"REGIME_ESPECIAL", "DOCUMENTO_TEMPORARIO", "SIMPLES_NACIONAL",
                          "NAO_CONTRIBUINTE_ICMS", "PARTE_RELACIONADA"})
        poe(qryEntidade, c, 0);
    poe(qryEntidade, "ATIVA", 1);
    const long long id = frame::NextSequenceValue(QStringLiteral("TALDA_VEN.SQ_ENTIDADE"));
    poe(qryEntidade, "ID_ENTIDADE", id);
    poe(qryEntidade, "CODIGO_ENTIDADE", id);
}

// ---------------------------------------------------------------- transaction

void TF_Entidade2_Detalhe::comitaTransacao() {
    if (!db().inTransaction())
        return;
    try {
        db().commit();
    } catch (const std::exception&) {
        descartaEdicao();
        aborta();
    }
}

void TF_Entidade2_Detalhe::ConfirmaTransacaoEntidade() {
    comitaTransacao();
    if (qryEntidade.active() && !db().inTransaction())
        db().startTransaction();
}

// The server ended the transaction with the failed commit: the edit goes on
// in a new one, on what the database holds.
void TF_Entidade2_Detalhe::descartaEdicao() {
    if (db().inTransaction())
        db().rollback();
    if (qryEntidade.active())
        db().startTransaction();
    plat::messageBox(QStringLiteral("Problemas ao confirmar as alterações no Banco.\rAs "
                                    "alterações foram descartadas."),
                     QStringLiteral(".:: Advertência ::."), plat::MsgType::Error, plat::Btn::Ok);
    recarregaEntidade();
}

void TF_Entidade2_Detalhe::recarregaEntidade() {
    if (!qryEntidade.active())
        return;
    const int id = qryEntidade.isEmpty()
                       ? 0
                       : int(qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE")).asInteger());
    if (qryEntidade.editing())
        qryEntidade.cancel();
    PreparaDetalhe(id, false);
    if (qryEntidade.isEmpty()) {
        // A new party was part of what the commit lost.
        situacao = QStringLiteral("N");
        PreparaDetalhe(0, true);
    }
    reabreContatos();
    mostraInativa(!qryEntidade.isEmpty() &&
                  qryEntidade.fieldByName(QStringLiteral("ATIVA")).asInteger() == 0);
    if (F_Entidade2_Cliente)
        F_Entidade2_Cliente->RecarregaTela();
}

void TF_Entidade2_Detalhe::reabreContatos() {
    const plat::Value id = qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE")).value();
    Q_Email.close();
    Q_Email.paramByName(QStringLiteral("id_entidade")).setValue(id);
    Q_Email.open();
    Q_Telefones.close();
    Q_Telefones.paramByName(QStringLiteral("ID_ENTIDADE")).setValue(id);
    Q_Telefones.open();
}

// ---------------------------------------------------------------- save

bool TF_Entidade2_Detalhe::GravaEntidade() {
    const bool estrangeira = dbrgFormaJuridica->itemIndex() == 2;
    const QString cep = texto(qryEntidade, "CEP");
    if (configInt(QStringLiteral("UTILIZA_WEBSERVICE_CEP")) != 1) {
        if (!estrangeira) {
            plat::Query q;
            q.sql().setText(
                QStringLiteral("SELECT C.DESCRICAO FROM TALDA_FIN.CIDADE C, TALDA_FIN.CEP CEP\n"
                               " WHERE C.CODIGO = CEP.CODIGO_CIDADE AND CEP.CEP = :CEP"));
            q.paramByName(QStringLiteral("CEP")).setAsString(cep);
            q.open();
            if (q.isEmpty()) {
                aviso(QStringLiteral("CEP não encontrado!"));
                return false;
            }
        }
    } else if (F_CEP->Consulta(cep) != 0 && !estrangeira) {
        erro(QStringLiteral("CEP não encontrado!"));
        return false;
    }
    aplicaEntidade();
    return true;
}

// The party's row and the identity its roles copy are one save, in the
// party's transaction: a role that refuses the copy undoes the party's row.
void TF_Entidade2_Detalhe::aplicaEntidade() {
    if (qryEntidade.editing())
        qryEntidade.post();
    if (!qryEntidade.updatesPending())
        return;
    if (!db().inTransaction())
        db().startTransaction();
    plat::Savepoint marca(db());
    try {
        qryEntidade.applyUpdates();
    } catch (const plat::DbError& e) {
        qryEntidade.edit();
        if (e.qualifiedConstraintName().compare(QStringLiteral("TALDA_VEN.VEN0580_0009"),
                                                Qt::CaseInsensitive) == 0 ||
            e.message().contains(QStringLiteral("TALDA_VEN.VEN0580_0009"), Qt::CaseInsensitive)) {
            plat::messageBox(QStringLiteral("O campo CPF/CNPJ não pode ser nulo."),
                             QStringLiteral("Mensagem"), plat::MsgType::Warning, plat::Btn::Ok);
            focaCampo(edtCPF_CNPJ);
        } else {
            erro(QStringLiteral("Erro durante a gravação dos dados.\r") + e.serverMessage());
        }
        aborta();
    } catch (...) {
        qryEntidade.edit();
        throw;
    }
    PegaDadosEntidade(Entidade);
    if (!copiaParaPapeis()) {
        marca.rollback();
        qryEntidade.edit();
        aborta();
    }
    marca.release();
    qryEntidade.commitUpdates();
    cpfCnpjLido_ = texto(qryEntidade, "CPF_CNPJ");
}

namespace {

// How a role's row takes the party's identity. Rows whose statement may
// change several rows (an employee of several companies) are written by it
// directly, since a cached change must touch exactly one row.
struct CopiaPapel {
    TTipoEntidade tipo;
    std::function<void(plat::Query&)> campos;
    plat::UpdateSql* variasLinhas = nullptr;
};

void escreveCopia(plat::Query& q, plat::UpdateSql* variasLinhas) {
    if (!variasLinhas) {
        q.applyUpdates();
        return;
    }
    plat::Query u;
    u.sql().setText(variasLinhas->modifySql().text());
    for (int i = 0; i < u.params().count(); ++i) {
        plat::Param& p = u.params()[i];
        const bool antigo = p.name().startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
        p.setValue(q.fieldByName(antigo ? p.name().mid(4) : p.name()).value());
    }
    u.execSql();
}

// What each role's row takes of the party: client, supplier, employee,
// agent and carrier (the other roles take nothing).
std::vector<CopiaPapel> copiasIdentidade(const TEntidade& e, plat::UpdateSql& funcionario) {
    return {
        {teCliente,
         [&](plat::Query& q) {
             poeIdentidade(q, e, "CGC", "INSCRICAO_ESTADUAL", "NOME_FANTAZIA");
             poe(q, "CODIGO_CIDADE",
                 frame::LookupValue(QStringLiteral("talda_fin.cidade c join talda_fin.cep p on "
                                                   "p.codigo_cidade = c.id_cidade"),
                                    QStringLiteral("c.id_cidade"), QStringLiteral("p.cep"),
                                    QString(), e.CEP));
         }},
        {teFornecedor, [&](plat::Query& q) { poeIdentidade(q, e, "CGC", "INSCRICAO_ESTADUAL"); }},
        {teFuncionario,
         [&](plat::Query& q) {
             poe(q, "NOME", e.Nome);
             poe(q, "DATA_NASCIMENTO",
                 e.DataNascimento.isValid() ? plat::Value(e.DataNascimento) : plat::Value());
         },
         &funcionario},
        {teRepresentante,
         [&](plat::Query& q) {
             poeIdentidade(q, e, "CGC_CPF", "INSCRICAO_ESTADUAL_RG");
             poe(q, "FONE_CELULAR", e.Celular);
         }},
        {teTransportadora,
         [&](plat::Query& q) {
             poe(q, "RAZAO_SOCIAL", e.Nome);
             poe(q, "ENDERECO", e.Endereco);
             poe(q, "NUMERO", e.Numero);
             poe(q, "BAIRRO", e.Bairro);
             poe(q, "CIDADE", e.Cidade);
             poe(q, "CEP", e.CEP);
             poe(q, "UF", e.UF);
             poe(q, "CGC", e.CGC);
             poe(q, "INSCRICAO_ESTADUAL", e.IE);
             poe(q, "TELEFONE", e.Fone);
             poe(q, "FAX", e.FAX);
         }},
    };
}

QString motivoFalhaCopia(const std::exception& e) {
    if (const auto* banco = dynamic_cast<const plat::DbError*>(&e))
        return banco->serverMessage();
    if (const auto* geral = dynamic_cast<const plat::Error*>(&e))
        return geral->message();
    return QString::fromUtf8(e.what());
}

}  // namespace

bool TF_Entidade2_Detalhe::copiaParaPapeis() {
    std::vector<plat::Query*> escritas;
    for (const CopiaPapel& c : copiasIdentidade(Entidade, usqlFuncionario)) {
        plat::Query& q = qryTipo(c.tipo);
        if (!papelMarcado(c.tipo) || !q.active() || q.isEmpty())
            continue;
        escritas.push_back(&q);
        try {
            q.first();
            q.edit();
            c.campos(q);
            q.post();
            escreveCopia(q, c.variasLinhas);
        } catch (const std::exception& falha) {
            for (plat::Query* feita : escritas) {
                if (feita->editing())
                    feita->cancel();
                feita->cancelUpdates();
            }
            erro(QStringLiteral("Não foi possível gravar os dados da entidade em %1. Nada foi "
                                "gravado.\r")
                     .arg(rbTipos[c.tipo]->text().remove(QLatin1Char('&'))) +
                 motivoFalhaCopia(falha));
            return false;
        }
    }
    for (plat::Query* feita : escritas)
        feita->commitUpdates();
    return true;
}

// ---------------------------------------------------------------- the hub

void TF_Entidade2_Detalhe::abreTela(const QString& classe) {
    const TFabricaTelaEntidade fabrica = telas().value(classe);
    plat::Form* tela = fabrica ? fabrica() : nullptr;
    if (!tela) {
        informa(kAindaNao);
        aborta();
    }
    try {
        tela->showModal();
    } catch (...) {
        tela->release();
        throw;
    }
    tela->release();
}

void TF_Entidade2_Detalhe::bbEditTipoEntidadeClick() {
    const int sel = tipoSelecionado();
    const auto passo5 = [this] {
        if (algumPapelMarcado()) {
            const bool fim = !qryEntidade.active();
            try {
                comitaTransacao();
            } catch (...) {
                // The party stays in its edit after a discarded commit too.
                if (!fim && !db().inTransaction())
                    db().startTransaction();
                throw;
            }
            if (!fim && !db().inTransaction())
                db().startTransaction();
        }
    };
    if (!GravaEntidade()) {
        passo5();
        return;
    }
    const auto marcadoOuSel = [&](TTipoEntidade t) { return papelMarcado(t) || sel == t; };
    if ((marcadoOuSel(teCliente) || marcadoOuSel(teFornecedor) || marcadoOuSel(teTransportadora)) &&
        texto(qryEntidade, "RG_INSCRICAO").isEmpty() && brasil()) {
        plat::messageBox(lblInscricaoEstadual->caption() + QStringLiteral(" não informado!"),
                         QStringLiteral("Atenção"), plat::MsgType::Warning, plat::Btn::Ok);
        focaCampo(edtRG_Inscricao);
        passo5();
        return;
    }
    const QString codigo = texto(qryEntidade, "CODIGO_ENTIDADE");
    switch (sel) {
        case teCliente: {
            cadastraEnderecoCliente = true;
            if (configInt(QStringLiteral("VALIDAR_ENDERECO_CLIENTE")) == 1 &&
                !papelMarcado(teCliente)) {
                qryLocalizaEnderecoClientes.close();
                for (const char* c : {"CEP", "ENDERECO", "NUMERO", "ID_ENTIDADE"}) {
                    qryLocalizaEnderecoClientes.paramByName(QString::fromLatin1(c))
                        .setValue(qryEntidade.fieldByName(QString::fromLatin1(c)).value());
                }
                qryLocalizaEnderecoClientes.open();
                if (!qryLocalizaEnderecoClientes.isEmpty()) {
                    auto* dlg = plat::Form::create<TF_Entidade2_Cliente_EnderecoR>(this);
                    try {
                        dlg->showModal();
                    } catch (...) {
                        dlg->release();
                        throw;
                    }
                    dlg->release();
                }
            }
            if (cadastraEnderecoCliente)
                abreTela(QString::fromLatin1(kPapeis[teCliente].telaClasse));
            else
                desmarca(rbCliente);
            break;
        }
        case teFuncionario: {
            if (papelMarcado(teTerceiro) && !qryTerceiro.isEmpty()) {
                qryTerceiro.first();
                if (texto(qryTerceiro, "SITUACAO") != QLatin1String("D")) {
                    informa(QStringLiteral("A Entidade ") + codigo +
                            QStringLiteral(" já está cadastrada como \"Terceiro\"!"));
                    passo5();
                    return;
                }
            }
            bool escolhe = false;
            if (configInt(QStringLiteral("UTILIZA_FOLHA_PAGAMENTO")) == 1) {
                plat::Query lista;
                lista.sql().setText(QStringLiteral(
                    "SELECT F.CODIGO_EMPRESA FROM TALDA_RH.FUNCIONARIO F\n"
                    " WHERE F.ID_ENTIDADE = :id_entidade AND F.TIPO = 'PR' LIMIT 1"));
                lista.paramByName(QStringLiteral("id_entidade"))
                    .setValue(qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE")).value());
                lista.open();
                escolhe = !lista.isEmpty();
            }
            abreTela(escolhe ? QString::fromLatin1(kChooser)
                             : QString::fromLatin1(kPapeis[teFuncionario].telaClasse));
            break;
        }
        case teTerceiro: {
            if (papelMarcado(teFuncionario) && !qryFuncionario.isEmpty()) {
                qryFuncionario.first();
                if (texto(qryFuncionario, "SITUACAO") != QLatin1String("D")) {
                    informa(QStringLiteral("A Entidade ") + codigo +
                            QStringLiteral(" já está cadastrada como \"Funcionário\"!"));
                    passo5();
                    return;
                }
            }
            abreTela(QString::fromLatin1(kPapeis[teTerceiro].telaClasse));
            break;
        }
        default:
            if (sel >= 0)
                abreTela(QString::fromLatin1(kPapeis[sel].telaClasse));
            break;
    }
    PreparaDetalhe(int(qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE")).asInteger()), false);
    passo5();
}

void TF_Entidade2_Detalhe::apagaPapel(TTipoEntidade t) {
    plat::Query& q = qryTipo(t);
    if (q.isEmpty())
        return;
    q.first();
    q.remove();
    try {
        q.applyUpdates();
    } catch (...) {
        q.cancelUpdates();
        throw;
    }
    q.commitUpdates();
}

void TF_Entidade2_Detalhe::bbDelTipoEntidadeClick() {
    if (!db().inTransaction())
        db().startTransaction();
    const int sel = tipoSelecionado();
    if (sel < 0)
        return;
    static const char* const perguntas[kTiposEntidade] = {
        "Deseja excluir os dados de assessor pecuário?",
        "Deseja excluir os dados de cliente?",
        "Deseja excluir os dados de fornecedor?",
        "Deseja excluir os dados de funcionario?",
        "Deseja excluir os dados de pecuarista?",
        "Deseja excluir os dados de representante?",
        "Deseja excluir os dados de transportadora?",
        "Deseja excluir os dados do Cooperado?",
        "Deseja excluir os dados de Terceiro?"};
    const plat::Value id = qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE")).value();
    if (plat::messageBox(QString::fromUtf8(perguntas[sel]), QStringLiteral("Mensagem"),
                         plat::MsgType::Confirmation, plat::Btn::YesNo) == plat::mrYes) {
        apagaPapel(TTipoEntidade(sel));
        qryDelRelacEntidade.paramByName(QStringLiteral("OLD_ID_ENTIDADE")).setValue(id);
        qryDelRelacEntidade.paramByName(QStringLiteral("ID_TIPO_ENTIDADE"))
            .setValue(Q_Parametro_Setup.fieldByName(QString::fromLatin1(kPapeis[sel].colunaSetup))
                          .value());
        qryDelRelacEntidade.execSql();
        if (sel == tePecuarista) {
            pnlRegimeEspecial->setVisible(false);
            plat::Query q;
            q.sql().setText(
                QStringLiteral("UPDATE TALDA_VEN.ENTIDADE SET REGIME_ESPECIAL = 0 WHERE "
                               "ID_ENTIDADE = :ID_ENTIDADE"));
            q.paramByName(QStringLiteral("ID_ENTIDADE")).setValue(id);
            q.execSql();
        }
    }
    PreparaDetalhe(int(id.toInt()), false);
}

void TF_Entidade2_Detalhe::B_BloquearClick() {
    auto* login = plat::Form::create<TF_Login_Confirmacao>(nullptr);
    try {
        login->Senha->clear();
        login->showModal();
        // The user who logged in, not what the field shows now; it must be
        // someone other than the clerk at the keyboard.
        const QString aprovador = login->current_user;
        if (login->conectou && !recusaAprovacaoPropria(aprovador)) {
            plat::Query direitos;
            direitos.sql().setText(QStringLiteral(
                "SELECT MAX(PERMITE_BLOQUEAR_ENTIDADE) PERMITE_BLOQUEAR_ENTIDADE,\n"
                "       MAX(PERMITE_DESBLOQUEAR_ENTIDADE) PERMITE_DESBLOQUEAR_ENTIDADE\n"
                "  FROM TALDA_RH.FUNCIONARIO WHERE LOWER(TRIM(USERNAME)) = :USUARIO"));
            direitos.paramByName(QStringLiteral("USUARIO")).setAsString(aprovador);
            direitos.open();
            const bool ativar = B_Bloquear->text() == QLatin1String("&Ativar");
            const int permite =
                int(direitos
                        .fieldByName(ativar ? QStringLiteral("PERMITE_DESBLOQUEAR_ENTIDADE")
                                            : QStringLiteral("PERMITE_BLOQUEAR_ENTIDADE"))
                        .asInteger());
            if (permite != 1) {
                erro(ativar ? QStringLiteral("Atenção! Usuário sem permissão para Ativar Entidade! "
                                             "Verifique! ")
                            : QStringLiteral("Atenção! Usuário sem permissão para Inativar "
                                             "Entidade! Verifique! "));
            } else {
                Q_BloqueioDesbloqueio.paramByName(QStringLiteral("ATIVA"))
                    .setAsInteger(ativar ? 1 : 0);
                Q_BloqueioDesbloqueio.paramByName(QStringLiteral("ID_ENTIDADE"))
                    .setValue(qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE")).value());
                Q_BloqueioDesbloqueio.paramByName(QStringLiteral("USUARIO_APROVACAO"))
                    .setAsString(aprovador);
                Q_BloqueioDesbloqueio.execSql();
                if (!qryEntidade.editing())
                    qryEntidade.edit();
                poe(qryEntidade, "ATIVA", ativar ? 1 : 0);
                mostraInativa(!ativar);
                HabilitaTiposEntidade();
                informa(ativar ? QStringLiteral("Entidade Ativada com Sucesso!")
                               : QStringLiteral("Entidade Inativada com Sucesso!"));
            }
        }
    } catch (...) {
        login->release();
        throw;
    }
    login->release();
}

void TF_Entidade2_Detalhe::B_HistoricoClick() {
    if (F_Historico_Entidade)
        F_Historico_Entidade->showModal();
}

// ---------------------------------------------------------------- buttons and closing

void TF_Entidade2_Detalhe::PostaEmailPendente() {
    if (Q_Email.active() && Q_Email.editing())
        Q_Email.post();
}

void TF_Entidade2_Detalhe::VerificaEmailFaturamento() {
    if (!qryEntidade.active() || qryEntidade.isEmpty())
        return;
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT COUNT(*) FROM TALDA.CONFIG_TALDA C\n"
        " WHERE C.ENTIDADE_INICIO_VALIDA_EMAIL IS NOT NULL\n"
        "   AND CAST(:DATA_CADASTRO AS TIMESTAMP) >= C.ENTIDADE_INICIO_VALIDA_EMAIL\n"
        "   AND EXISTS (SELECT 1 FROM TALDA_FIN.CLIENTE L WHERE L.ID_ENTIDADE = :ID_ENTIDADE)\n"
        "   AND NOT EXISTS (SELECT 1 FROM TALDA_VEN.ENTIDADE_EMAIL M\n"
        "                    WHERE M.ID_ENTIDADE = :ID_ENTIDADE AND M.TIPO_MAIL = 'FA')"));
    q.paramByName(QStringLiteral("DATA_CADASTRO"))
        .setValue(qryEntidade.fieldByName(QStringLiteral("DATA_CADASTRO")).value());
    q.paramByName(QStringLiteral("ID_ENTIDADE"))
        .setValue(qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE")).value());
    q.open();
    if (q.field(0).asInteger() > 0) {
        erro(kEmailFaturamento);
        aborta();
    }
}

void TF_Entidade2_Detalhe::B_GravaClick() {
    if (VerificaCPFCNPJDuplicado()) {
        bool grava = true;
        if (configInt(QStringLiteral("UTILIZA_WEBSERVICE_CEP")) == 1) {
            const int r = F_CEP->Consulta(texto(qryEntidade, "CEP"));
            grava = r == 0 || dbrgFormaJuridica->itemIndex() == 2;
            if (!grava) {
                erro(r == -1 ? QStringLiteral("CEP não encontrado!")
                             : QStringLiteral("Falha na Comunicação!"));
                focaCampo(edtCEP);
            }
        }
        if (grava && GravaEntidade())
            fecha(plat::mrOk);
    }
    if (Q_Email.active() && Q_Email.editing() && !texto(Q_Email, "EMAIL").isEmpty() &&
        !texto(Q_Email, "TIPO_MAIL").isEmpty()) {
        Q_Email.post();
    }
}

void TF_Entidade2_Detalhe::B_NovoClick() {
    PostaEmailPendente();
    VerificaEmailFaturamento();
    if (!algumPapelMarcado()) {
        informa(kSemTipo);
        return;
    }
    bool gravou = true;
    if (qryEntidade.editing())
        gravou = GravaEntidade();
    comitaTransacao();
    if (!gravou)
        return;
    PreparaDetalhe(0, true);
    situacao = QStringLiteral("N");
    dbrgFormaJuridica->setEnabled(true);
    dbrgFormaJuridicaClick();
    edtCodigoEntidade->setEnabled(true);
    edtCodigoEntidade->setReadOnly(false);
    edtCodigoEntidade->setColor(kWindow);
    reabreContatos();
    PageControl1->setActivePage(tsDados);
    edtCPF_CNPJ->setEnabled(true);
    edtCPF_CNPJ->setReadOnly(false);
    edtCPF_CNPJ->setColor(kWindow);
    focaCampo(edtCPF_CNPJ);
}

void TF_Entidade2_Detalhe::FormCloseQuery(bool& canClose) {
    PostaEmailPendente();
    VerificaEmailFaturamento();
    if (!qryEntidade.active() || !qryEntidade.editing())
        return;
    switch (plat::messageBox(QStringLiteral("Deseja gravar os dados?"), QStringLiteral("Mensagem"),
                             plat::MsgType::Confirmation, plat::Btn::YesNoCancel)) {
        case plat::mrYes:
            canClose = GravaEntidade();
            break;
        case plat::mrNo:
            // Only the unsaved row is dropped; what was written stays in the edit.
            qryEntidade.cancel();
            break;
        default:
            canClose = false;
            break;
    }
}

void TF_Entidade2_Detalhe::FormClose(plat::CloseAction& action) {
    if (configInt(QStringLiteral("OBRIGATORIEDADE_TELEFONE")) == 1 &&
        configInt(QStringLiteral("UTILIZA_TELEMARKETING")) == 1 && qryEntidade.active()) {
        plat::Query q;
        q.sql().setText(QStringLiteral(
            "SELECT COUNT(*) FROM TALDA_VEN.TELEFONE_ENTIDADE WHERE ID_ENTIDADE = :ID_ENTIDADE"));
        q.paramByName(QStringLiteral("ID_ENTIDADE"))
            .setValue(qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE")).value());
        q.open();
        if (q.field(0).asInteger() == 0) {
            erro(
                QStringLiteral("É necessário inserir ao menos um telefone na aba \"Telefones\", "
                               "por favor verifique! "));
            action = plat::CloseAction::None;
            return;
        }
    }
    if (situacao == QLatin1String("N") && qryEntidade.active() && !qryEntidade.editing()) {
        if (!algumPapelMarcado()) {
            informa(kSemTipo);
            action = plat::CloseAction::None;
            return;
        }
        codigoFuncionarioVeiculo =
            qryEntidade.fieldByName(QStringLiteral("CODIGO_FUNCIONARIO")).asFloat();
    }
    // A pending e-mail row belongs to the edit: posted before the commit.
    try {
        PostaEmailPendente();
        comitaTransacao();
    } catch (...) {
        action = plat::CloseAction::None;
        throw;
    }
    if (situacao == QLatin1String("N") && qryEntidade.active() && !qryEntidade.editing()) {
        AbreTiposEntidade(false);
        qryEntidade.close();
    }
}

// ---------------------------------------------------------------- identity

void TF_Entidade2_Detalhe::dbrgFormaJuridicaClick() {
    if (!qryEntidade.active())
        return;
    const int tipo = dbrgFormaJuridica->itemIndex() < 0 ? 0 : dbrgFormaJuridica->itemIndex();
    const bool br = brasil();
    const bool editando = qryEntidade.editing();
    const bool inserindo = qryEntidade.state() == plat::DataSet::State::Insert;
    edtCEP->setEditMask(QStringLiteral("00000\\-000;1;_"));
    if (inserindo) {
        poe(qryEntidade, "CPF_CNPJ", plat::Value());
        poe(qryEntidade, "RG_INSCRICAO", plat::Value());
    }
    edtCEP->setEnabled(true);
    btnPesquisaCEP->setEnabled(true);
    const int paisEmpresa =
        int(Q_ConfigTalda.fieldByName(QStringLiteral("CODIGO_PAIS_EMPRESA")).asInteger());
    const auto pais = [&](const plat::Value& codigo) {
        poe(qryEntidade, "CODIGO_PAIS", codigo);
        edtCodigoPaisExit();
    };
    gbDadosAdicionais->setMinimumHeight(tipo == 0 ? 123 : 101);
    pnlPessoaJuridica->setVisible(tipo == 0);
    pnlPessoaFisica->setVisible(tipo != 0);
    pnlNumeroRG->setVisible(tipo == 1);
    edtComplemento->setVisible(tipo == 2);
    lblInscricaoEstadual->setCaption(QStringLiteral("Inscrição Estadual"));
    edtRG_Inscricao->setVisible(true);
    const bool cidadeLivre = tipo == 2;
    edtCidade->setEnabled(cidadeLivre);
    edtUF->setEnabled(cidadeLivre);
    edtCidade->setColor(cidadeLivre ? kWindow : kMenu);
    edtUF->setColor(cidadeLivre ? kWindow : kMenu);
    lblNome->setCaption(tipo == 0 && br ? QStringLiteral("Razão Social") : QStringLiteral("Nome"));
    if (tipo == 0 || tipo == 1) {
        const QString tipoTexto = tipo == 0 ? QStringLiteral("J") : QStringLiteral("F");
        btnPesquisaCPF_CNPJ->setVisible(!(tipo == 0 && br));
        btnPesquisaCPF_CNPJ->setEnabled(!(tipo == 0 && br));
        if (br) {
            edtCPF_CNPJ->setEditMask(tipo == 0 ? MASK_CNPJ : MASK_CPF);
            lblDocumento->setCaption(tipo == 0 ? QStringLiteral("CNPJ") : QStringLiteral("CPF"));
        } else {
            edtCPF_CNPJ->setEditMask(texto(Q_ConfigTalda, tipo == 0
                                                              ? "EXTERIOR_MASCARA_PESSOA_JURID"
                                                              : "EXTERIOR_MASCARA_PESSOA_FISICA"));
            const QString nome = texto(Q_ConfigTalda, tipo == 0 ? "NOMENCLATURA_REGISTRO_EXTERIOR"
                                                                : "EXTERIOR_NOMENCLATURA_FISICA");
            lblDocumento->setCaption(!nome.isEmpty() ? nome
                                     : tipo == 0     ? QStringLiteral("CNPJ")
                                                     : QStringLiteral("CPF"));
        }
        edtCodigoPais->setEnabled(!br);
        btnPais->setEnabled(!br);
        edtCodigoPais->setColor(br ? kMenu : kWindow);
        if (editando) {
            poe(qryEntidade, "TIPO_ENTIDADE", tipoTexto);
            if (!(tipo == 0 && br) && texto(qryEntidade, "RG_INSCRICAO").isEmpty())
                poe(qryEntidade, "RG_INSCRICAO", QStringLiteral("ISENTO"));
        }
        if (inserindo) {
            if (br) {
                pais(55);
            } else {
                if (tipo == 1)
                    poe(qryEntidade, "CPF_CNPJ", texto(qryEntidade, "CODIGO_ENTIDADE"));
                pais(paisEmpresa);
            }
        } else if (br && texto(qryEntidade, "CODIGO_PAIS").isEmpty()) {
            edtCodigoPais->setEnabled(true);
            btnPais->setEnabled(true);
        }
    } else {
        btnPesquisaCPF_CNPJ->setVisible(true);
        btnPesquisaCPF_CNPJ->setEnabled(true);
        edtCPF_CNPJ->setEditMask(QString());
        lblDocumento->setCaption(QStringLiteral("NºDocumento"));
        edtCodigoPais->setEnabled(true);
        btnPais->setEnabled(true);
        edtCodigoPais->setColor(kWindow);
        if (editando) {
            edtCEP->setEditMask(QString());
            poe(qryEntidade, "CPF_CNPJ", texto(qryEntidade, "CODIGO_ENTIDADE"));
            poe(qryEntidade, "RG_INSCRICAO", QStringLiteral("ISENTO"));
            poe(qryEntidade, "TIPO_ENTIDADE", QStringLiteral("E"));
            poe(qryEntidade, "CEP", QStringLiteral("00000-000"));
        }
        if (inserindo) {
            poe(qryEntidade, "CODIGO_PAIS", plat::Value());
            poe(qryEntidade, "DESCRICAO_PAIS", plat::Value());
        }
        edtCEP->setEnabled(false);
        btnPesquisaCEP->setEnabled(false);
    }
}

void TF_Entidade2_Detalhe::dbrgFormaJuridicaExit() {
    if ((dbrgFormaJuridica->itemIndex() == 2 || !brasil()) &&
        qryEntidade.state() == plat::DataSet::State::Insert) {
        poe(qryEntidade, "RG_INSCRICAO", QStringLiteral("ISENTO"));
    }
}

void TF_Entidade2_Detalhe::edtNomeExit() {
    if (qryEntidade.active() && texto(qryEntidade, "NOME").trimmed().isEmpty()) {
        informa(QStringLiteral("O campo Nome deve ser preenchido! "));
        focaCampo(edtNome);
    }
}

void TF_Entidade2_Detalhe::edtRG_InscricaoExit() {
    if (dbrgFormaJuridica->itemIndex() > 1 || !brasil() ||
        configInt(QStringLiteral("validar_inscricao_estadual")) != 1) {
        return;
    }
    if (frame::ValidaInscricaoEstadual(texto(qryEntidade, "RG_INSCRICAO"),
                                       texto(qryEntidade, "UF")) == 1) {
        erro(QStringLiteral("A Inscrição Estadual não é válida !"));
        aborta();
    }
}

bool TF_Entidade2_Detalhe::ValidaCPFCNPJ() {
    if (!(configInt(QStringLiteral("validar_cnpj_cpf")) == 1 &&
          qryEntidade.fieldByName(QStringLiteral("DOCUMENTO_TEMPORARIO")).asInteger() == 0 &&
          texto(qryEntidade, "TIPO_ENTIDADE") != QLatin1String("E") && brasil())) {
        return true;
    }
    const QString doc = texto(qryEntidade, "CPF_CNPJ");
    const bool temporario = configInt(QStringLiteral("UTILIZA_CONTROLE_CNPJ_TEMP")) == 1;
    const auto marcaTemporario = [this] {
        focaCampo(edtCPF_CNPJ);
        if (!qryEntidade.editing())
            qryEntidade.edit();
        poe(qryEntidade, "DOCUMENTO_TEMPORARIO", 1);
    };
    if (texto(qryEntidade, "TIPO_ENTIDADE") == QLatin1String("J")) {
        plat::Query q;
        q.sql().setText(QStringLiteral("SELECT TALDA_MAT.CNPJ(:CNPJ) R FROM TALDA.DUAL"));
        q.paramByName(QStringLiteral("CNPJ")).setAsString(doc);
        q.open();
        if (q.field(0).asString() != QLatin1String("N") &&
            doc != QLatin1String("99.999.999/9999-99"))
            return true;
        informa(QStringLiteral("CNPJ inválido! "));
        if (temporario) {
            marcaTemporario();
            return true;
        }
        return false;
    }
    TCheckCPF check;
    check.setCPF(doc);
    const QString digitos = frame::SomenteNumeros(doc);
    const bool repetido = digitos.size() == 11 && digitos.count(digitos[0]) == 11;
    if (check.valido() && !repetido)
        return true;
    erro(QStringLiteral("CPF inválido !"));
    if (check.valido()) {
        marcaTemporario();
        return false;
    }
    if (temporario) {
        marcaTemporario();
        return true;
    }
    return false;
}

bool TF_Entidade2_Detalhe::VerificaCPFCNPJDuplicado() {
    if (!qryEntidade.editing() || dbrgFormaJuridica->itemIndex() == 2 || !brasil())
        return true;
    const QString doc = edtCPF_CNPJ->text().trimmed();
    const QString valor = texto(qryEntidade, "CPF_CNPJ");
    if (frame::SomenteNumeros(doc).isEmpty() && valor.isEmpty()) {
        plat::messageBox(QStringLiteral("O campo CPF/CNPJ não pode ser nulo."),
                         QStringLiteral("Mensagem"), plat::MsgType::Warning, plat::Btn::Ok);
        focaCampo(edtCPF_CNPJ);
        return false;
    }
    qryCPF_CNPJ.close();
    qryCPF_CNPJ.paramByName(QStringLiteral("CPF_CNPJ")).setAsString(valor.isEmpty() ? doc : valor);
    qryCPF_CNPJ.paramByName(QStringLiteral("OLD_ID_ENTIDADE"))
        .setValue(qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE")).value());
    qryCPF_CNPJ.open();
    bool passa = true;
    if (!qryCPF_CNPJ.isEmpty()) {
        const QString outra =
            QStringLiteral("\"%1\" (código %2)")
                .arg(texto(qryCPF_CNPJ, "NOME"), texto(qryCPF_CNPJ, "CODIGO_ENTIDADE"));
        plat::messageBox(QStringLiteral("A entidade %1 já possui o CPF/CNPJ \"%2\".")
                             .arg(outra, valor.isEmpty() ? doc : valor),
                         QStringLiteral("Mensagem"), plat::MsgType::Warning, plat::Btn::Ok);
        focaCampo(edtCPF_CNPJ);
        passa = false;
    }
    qryCPF_CNPJ.close();
    return passa;
}

void TF_Entidade2_Detalhe::ValidaTelefone(int modo, const QString& textoTel, QChar tipo) {
    const QString nome = tipo == QLatin1Char('C')   ? QStringLiteral("Celular")
                         : tipo == QLatin1Char('F') ? QStringLiteral("FAX")
                                                    : QStringLiteral("Telefone");
    const auto foca = [&] {
        if (tipo == QLatin1Char('T')) {
            if (configInt(QStringLiteral("utiliza_telemarketing")) == 0)
                focaCampo(edtFone);
        } else {
            focaCampo(tipo == QLatin1Char('F') ? edtFax : edtCelular);
        }
    };
    if (textoTel.size() < 8) {
        aviso(modo == 0 ? QStringLiteral("Campo ") + nome +
                              QStringLiteral(", obrigatório ter no mínimo 8 dígitos!")
                        : QStringLiteral("Campo Telefone, obrigatório ter no mínimo 8 dígitos!"));
        foca();
        aborta();
    }
    if (modo == 1 && configInt(QStringLiteral("utiliza_telemarketing")) != 1)
        return;
    if (textoTel.count(textoTel[0]) >= 8) {
        aviso(QStringLiteral("Número de ") + nome + QStringLiteral(" Inválido!"));
        foca();
        aborta();
    }
}

void TF_Entidade2_Detalhe::qryEntidadeBeforePost() {
    const bool telemarketing = configInt(QStringLiteral("UTILIZA_TELEMARKETING")) == 1;
    const auto exige = [&](bool falhou, const QString& msg, QWidget* campo) {
        if (!falhou)
            return;
        erro(msg);
        focaCampo(campo);
        aborta();
    };
    exige(configInt(QStringLiteral("OBRIGATORIEDADE_TELEFONE")) == 1 && !telemarketing &&
              texto(qryEntidade, "FONE").isEmpty(),
          QStringLiteral("É necessário informar o Telefone, por favor verifique! "), edtFone);
    if (!telemarketing) {
        if (!texto(qryEntidade, "FONE").isEmpty())
            ValidaTelefone(0, texto(qryEntidade, "FONE"), QLatin1Char('T'));
        if (!texto(qryEntidade, "FAX").isEmpty())
            ValidaTelefone(0, texto(qryEntidade, "FAX"), QLatin1Char('F'));
        if (!texto(qryEntidade, "CELULAR").isEmpty())
            ValidaTelefone(0, texto(qryEntidade, "CELULAR"), QLatin1Char('C'));
    }
    exige(texto(qryEntidade, "CEP").isEmpty(), QStringLiteral("O Campo CEP não pode ser nulo! "),
          edtCEP);
    endereco = frame::SubstituiTexto(
        frame::SubstituiTexto(texto(qryEntidade, "ENDERECO"), QStringLiteral("."), QString()),
        QStringLiteral(" "), QString());
    exige(endereco.size() < 4,
          QStringLiteral("O campo endereço deve conter mais que três caracteres, diferentes de "
                         "pontos e espaços! "),
          edtEndereco);
    exige(texto(qryEntidade, "NUMERO").isEmpty(),
          QStringLiteral("O Campo Número não pode ser nulo! "), edtNumero);
    exige(texto(qryEntidade, "BAIRRO").isEmpty(),
          QStringLiteral("O Campo Bairro não pode ser nulo! "), edtBairro);
    exige(texto(qryEntidade, "CIDADE").isEmpty(),
          QStringLiteral("O Campo Cidade não pode ser nulo! "), edtCidade);
    if (texto(qryEntidade, "RG_INSCRICAO").isEmpty()) {
        plat::messageBox(QStringLiteral("O campo \"RG/Inscr. Est.\" não pode ser nulo."),
                         QStringLiteral("Mensagem"), plat::MsgType::Warning, plat::Btn::Ok);
        aborta();
    }
    const QString tipo = texto(qryEntidade, "TIPO_ENTIDADE");
    if (tipo == QLatin1String("E") && texto(qryEntidade, "CPF_CNPJ").isEmpty())
        poe(qryEntidade, "CPF_CNPJ", texto(qryEntidade, "CODIGO_ENTIDADE"));
    if (!ValidaCPFCNPJ())
        aborta();
    if (tipo == QLatin1String("J") && brasil() &&
        configInt(QStringLiteral("validar_inscricao_estadual")) == 1 &&
        frame::ValidaInscricaoEstadual(texto(qryEntidade, "RG_INSCRICAO"),
                                       texto(qryEntidade, "UF")) == 1) {
        erro(QStringLiteral("A Inscrição Estadual não é válida !"));
        aborta();
    }
    if (configInt(QStringLiteral("APROVACAO_LIMITE_CREDITO")) == 1 &&
        (cidade.isEmpty() || texto(qryEntidade, "UF").isEmpty())) {
        erro(QStringLiteral("É necessário informar a Cidade !"));
        aborta();
    }
    if (tipo != QLatin1String("E")) {
        poe(qryEntidade, "ID_PAIS", plat::Value());
        const qint64 paisEmpresa =
            Q_ConfigTalda.fieldByName(QStringLiteral("CODIGO_PAIS_EMPRESA")).asInteger();
        if (paisEmpresa == 55 || paisEmpresa == 5860) {
            poe(qryEntidade, "ID_PAIS",
                frame::LookupValue(QStringLiteral("talda_fis.pais"), QStringLiteral("id_pais"),
                                   QStringLiteral("codigo_pais"), QString(),
                                   plat::Value(paisEmpresa)));
        }
    } else {
        const plat::Value codigo = qryEntidade.fieldByName(QStringLiteral("CODIGO_PAIS")).value();
        poe(qryEntidade, "ID_PAIS",
            codigo.isNull()
                ? plat::Value()
                : frame::LookupValue(QStringLiteral("talda_fis.pais"), QStringLiteral("id_pais"),
                                     QStringLiteral("codigo_pais"), QString(), codigo));
    }
    if (tipo == QLatin1String("F") && texto(qryEntidade, "NUMERO_RG").trimmed().isEmpty()) {
        erro(
            QStringLiteral("Para Pessoa Física, é necessário preencher o campo RG! Por favor, "
                           "verifique! "));
        aborta();
    }
    if (!frame::ValidaEmail(texto(qryEntidade, "E_MAIL"))) {
        erro(kEmailInvalido);
        aborta();
    }
    Q_Proprietario.close();
    Q_Proprietario.paramByName(QStringLiteral("cpf_cnpj"))
        .setAsString(texto(qryEntidade, "CPF_CNPJ"));
    Q_Proprietario.open();
    if (!Q_Proprietario.isEmpty() &&
        qryEntidade.fieldByName(QStringLiteral("DATA_NASCIMENTO")).isNull() &&
        (papelMarcado(teTerceiro) || rbTerceiro->checked())) {
        erro(QStringLiteral("É Necessário Informar a Data de Nascimento! "));
        focaCampo(edtDataNascimento);
        aborta();
    }
    // The farmer row keeps its own copy of the document; it follows the
    // party's through the farmer screen, which is not part of this module yet.
    PostaEmailPendente();
    VerificaEmailFaturamento();
}

void TF_Entidade2_Detalhe::edtCPF_CNPJExit() {
    if (!qryEntidade.active() || !qryEntidade.editing() || !qryEntidade.modified())
        return;
    const QString doc = texto(qryEntidade, "CPF_CNPJ");
    if (!frame::SomenteNumeros(doc).isEmpty()) {
        if (!ValidaCPFCNPJ()) {
            focaCampo(edtCPF_CNPJ);
            aborta();
        }
        cnpj = doc;
        if (brasil()) {
            qryCPF_CNPJ.close();
            qryCPF_CNPJ.paramByName(QStringLiteral("CPF_CNPJ")).setAsString(doc);
            qryCPF_CNPJ.paramByName(QStringLiteral("OLD_ID_ENTIDADE"))
                .setValue(qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE")).value());
            qryCPF_CNPJ.open();
            if (!qryCPF_CNPJ.isEmpty()) {
                const bool inativa =
                    qryCPF_CNPJ.fieldByName(QStringLiteral("ATIVA")).asInteger() == 0;
                qryCPF_CNPJ.close();
                erro(inativa ? QStringLiteral("Este CNPJ/CPF já está cadastrado e a Entidade "
                                              "encontra-se Inativa, por favor verifique! ")
                             : QStringLiteral("Este Documento já existe! "));
                focaCampo(edtCPF_CNPJ);
                aborta();
            }
            qryCPF_CNPJ.close();
        }
    }
    if (qryEntidade.state() == plat::DataSet::State::Insert &&
        dbrgFormaJuridica->itemIndex() == 0 && !doc.isEmpty() && F_SEFAZ &&
        !mesmoDocumento(F_SEFAZ->XMLCadastro.CNPJ, doc)) {
        const double codigoCliente =
            qryCliente.isEmpty()
                ? 0
                : qryCliente.fieldByName(QStringLiteral("CODIGO_CLIENTE")).asFloat();
        ConsultarDadosSefaz(doc, texto(qryEntidade, "UF"), codigoCliente, 0, Cadastro);
    }
}

void TF_Entidade2_Detalhe::btnPesquisaCPF_CNPJClick() {
    focaCampo(edtCPF_CNPJ);
    QString titulo = QStringLiteral("CPF/CNPJ");
    if (!brasil()) {
        const QString nome = texto(Q_ConfigTalda, dbrgFormaJuridica->itemIndex() == 0
                                                      ? "NOMENCLATURA_REGISTRO_EXTERIOR"
                                                      : "EXTERIOR_NOMENCLATURA_FISICA");
        if (!nome.isEmpty())
            titulo = nome;
    }
    const plat::Value escolhido = forms::F_PesquisaGlobal2->Open(
        QStringLiteral(
            "SELECT /*PRG#4370*/ NOME \"Razão Social\", CPF_CNPJ \"%1\", CODIGO_ENTIDADE "
            "\"Código\" FROM TALDA_VEN.ENTIDADE")
            .arg(titulo),
        2, 1, 1, forms::pgWordSearch);
    if (escolhido.isNull())
        return;
    if (!qryEntidade.editing())
        qryEntidade.edit();
    poe(qryEntidade, "CPF_CNPJ", escolhido);
    edtCPF_CNPJExit();
}

// ---------------------------------------------------------------- contacts

void TF_Entidade2_Detalhe::B_AdicionaEmailClick() {
    // A new party is written first, so its e-mail rows have a party to belong to.
    if ((qryEntidade.state() == plat::DataSet::State::Insert || qryEntidade.updatesPending()) &&
        !GravaEntidade()) {
        return;
    }
    PostaEmailPendente();
    if (!Q_Email.active()) {
        Q_Email.paramByName(QStringLiteral("id_entidade"))
            .setValue(qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE")).value());
        Q_Email.open();
    }
    Q_Email.append();
}

void TF_Entidade2_Detalhe::B_ExcluiEmailClick() {
    if (plat::messageDlg(QStringLiteral("Deseja excluir o registro ?"), plat::MsgType::Confirmation,
                         plat::Btn::YesNo) == plat::mrYes &&
        Q_Email.active() && !Q_Email.isEmpty()) {
        Q_Email.remove();
    }
}

void TF_Entidade2_Detalhe::B_AdicionaClick() {
    if (!GravaEntidade())
        return;
    if (!Q_Telefones.active()) {
        Q_Telefones.paramByName(QStringLiteral("ID_ENTIDADE"))
            .setValue(qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE")).value());
        Q_Telefones.open();
    }
    Q_Telefones.append();
    focaCampo(dbgTelefones);
}

void TF_Entidade2_Detalhe::B_ExcluiClick() {
    if (!GravaEntidade())
        return;
    if (plat::messageDlg(QStringLiteral("Deseja excluir registro?"), plat::MsgType::Confirmation,
                         plat::Btn::YesNo) == plat::mrYes &&
        Q_Telefones.active() && !Q_Telefones.isEmpty()) {
        Q_Telefones.remove();
    }
}

bool TF_Entidade2_Detalhe::VerificaCEPCadastrado(const QString& cep) {
    qryCEP.close();
    qryCEP.paramByName(QStringLiteral("CEP")).setAsString(cep);
    qryCEP.open();
    if (!qryCEP.isEmpty())
        return true;
    plat::messageBox(QStringLiteral("O CEP %1 não está cadastrado.").arg(edtCEP->text()),
                     QStringLiteral("Mensagem"), plat::MsgType::Warning, plat::Btn::Ok);
    if (qryEntidade.state() == plat::DataSet::State::Insert)
        focaCampo(edtCEP);
    return false;
}

void TF_Entidade2_Detalhe::edtCEPExit() {
    if (!qryEntidade.active() || !qryEntidade.editing() ||
        texto(qryEntidade, "TIPO_ENTIDADE") == QLatin1String("E")) {
        return;
    }
    const QString cep = texto(qryEntidade, "CEP");
    if (configInt(QStringLiteral("UTILIZA_WEBSERVICE_CEP")) != 1) {
        if (!cep.isEmpty() && VerificaCEPCadastrado(cep) && qryEntidade.editing() &&
            texto(qryEntidade, "ENDERECO").isEmpty()) {
            poe(qryEntidade, "ENDERECO",
                frame::LookupValue(QStringLiteral("TALDA_FIN.CEP"), QStringLiteral("LOGRADOURO"),
                                   QStringLiteral("CEP"), QString(), cep));
        }
        qryCidade.close();
        qryCidade.paramByName(QStringLiteral("CEP")).setAsString(cep);
        qryCidade.open();
        if (configInt(QStringLiteral("APROVACAO_LIMITE_CREDITO")) != 1) {
            if (!qryCidade.isEmpty()) {
                poe(qryEntidade, "CIDADE",
                    qryCidade.fieldByName(QStringLiteral("DESCRICAO")).value());
                poe(qryEntidade, "UF", qryCidade.fieldByName(QStringLiteral("UF")).value());
            }
        } else {
            cidade =
                frame::LookupValue(QStringLiteral("talda_fin.cep"), QStringLiteral("codigo_cidade"),
                                   QStringLiteral("cep"), QString(), cep)
                    .toString();
            poe(qryEntidade, "CIDADE",
                qryCidade.isEmpty() ? plat::Value()
                                    : qryCidade.fieldByName(QStringLiteral("DESCRICAO")).value());
            poe(qryEntidade, "UF",
                qryCidade.isEmpty() ? plat::Value()
                                    : qryCidade.fieldByName(QStringLiteral("UF")).value());
        }
        if (!cep.isEmpty() && qryCidade.isEmpty())
            aviso(QStringLiteral("CEP Inválido!!"));
        return;
    }
    const int r = F_CEP->Consulta(cep);
    if (r != 0) {
        erro(r == -1 ? QStringLiteral("CEP não encontrado!")
                     : QStringLiteral("Falha na Comunicação!"));
        focaCampo(edtCEP);
        aborta();
    }
    const TDadosCEP& d = F_CEP->Dados;
    if (!texto(qryEntidade, "ENDERECO").trimmed().isEmpty() &&
        plat::messageDlg(QStringLiteral("Atualizar o campos?\rEndereço: ") + d.Endereco +
                             QStringLiteral("\rBairro: ") + d.Bairro +
                             QStringLiteral("\rCidade: ") + d.Municipio + QStringLiteral("-") +
                             d.UF,
                         plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes) {
        return;
    }
    poe(qryEntidade, "ENDERECO", d.Endereco);
    poe(qryEntidade, "BAIRRO", d.Bairro);
    poe(qryEntidade, "CIDADE", d.Municipio);
    poe(qryEntidade, "UF", d.UF);
    focaCampo(edtNumero);
}

void TF_Entidade2_Detalhe::btnPesquisaCEPClick() {
    if (!btnPesquisaCEP->isEnabled())
        return;
    if (configInt(QStringLiteral("UTILIZA_WEBSERVICE_CEP")) != 1) {
        focaCampo(edtCEP);
        const plat::Value escolhido = forms::F_PesquisaGlobal2->Open(
            QStringLiteral(
                "SELECT CEP.CEP \"CEP\", CEP.LOGRADOURO \"Logradouro\", C.DESCRICAO "
                "\"Cidade\", C.UF \"Estado\"\n"
                "  FROM TALDA_FIN.CEP CEP JOIN TALDA_FIN.CIDADE C ON CEP.CODIGO_CIDADE = "
                "C.ID_CIDADE"),
            1, 3, 1, forms::pgWordSearch);
        if (escolhido.isNull())
            return;
        if (!qryEntidade.editing())
            qryEntidade.edit();
        poe(qryEntidade, "CEP", escolhido);
        edtCEPExit();
        return;
    }
    const int r = F_CEP->Pesquisa();
    if (r == -2)
        return;
    if (!qryEntidade.editing())
        qryEntidade.edit();
    if (r != 0) {
        erro(r == -1 ? QStringLiteral("CEP não encontrado!")
                     : QStringLiteral("Falha na Comunicação!"));
        focaCampo(edtCEP);
        return;
    }
    const TDadosCEP& d = F_CEP->Dados;
    poe(qryEntidade, "CEP", d.CEP);
    poe(qryEntidade, "ENDERECO", d.Endereco);
    poe(qryEntidade, "BAIRRO", d.Bairro);
    poe(qryEntidade, "CIDADE", d.Municipio);
    poe(qryEntidade, "UF", d.UF);
    focaCampo(edtNumero);
}

void TF_Entidade2_Detalhe::sbCadastroCepClick() {
    auto* cadastro = plat::Form::create<TF_CepCadastro>(nullptr);
    try {
        cadastro->showModal();
    } catch (...) {
        cadastro->release();
        throw;
    }
    cadastro->release();
}

void TF_Entidade2_Detalhe::btnPaisClick() {
    const plat::Value escolhido = forms::F_PesquisaGlobal2->Open(
        QStringLiteral(
            "SELECT p.codigo_pais \"Código\", p.descricao \"País\" FROM talda_fis.pais p"),
        1, 2, 1, forms::pgWordSearch);
    if (escolhido.isNull())
        return;
    if (!qryEntidade.editing())
        qryEntidade.edit();
    poe(qryEntidade, "CODIGO_PAIS", escolhido);
    edtCodigoPaisExit();
}

void TF_Entidade2_Detalhe::edtCodigoPaisExit() {
    if (!qryEntidade.active() || !qryEntidade.editing())
        return;
    const plat::Value codigo = qryEntidade.fieldByName(QStringLiteral("CODIGO_PAIS")).value();
    poe(qryEntidade, "DESCRICAO_PAIS",
        codigo.isNull()
            ? plat::Value()
            : frame::LookupValue(QStringLiteral("talda_fis.pais"), QStringLiteral("descricao"),
                                 QStringLiteral("codigo_pais"), QString(), codigo));
}

// ---------------------------------------------------------------- taxpayer registry

void TF_Entidade2_Detalhe::InsereOcorrenciaSefaz(double codigoCliente, const QString& CNPJ) {
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "INSERT INTO TALDA_FIN.OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE,\n"
        "  DATA, TIPO_CONSULTA, TIPO_OCORRENCIA, HISTORICO, DATA_CRIACAO, USUARIO, NOME_ARQUIVO,\n"
        "  ARQUIVO)\n"
        "VALUES (NEXTVAL('TALDA_FIN.SQ_OCORRENCIA_CLIENTE'), :CODIGO_CLIENTE, SYSDATE(), 'Z', 0,\n"
        "  'Consulta Automática Sefaz', SYSDATE(), SESSION_USER, :NOME_ARQUIVO, :ARQUIVO)"));
    q.paramByName(QStringLiteral("CODIGO_CLIENTE")).setAsFloat(codigoCliente);
    q.paramByName(QStringLiteral("NOME_ARQUIVO"))
        .setAsString(CNPJ + QDate::currentDate().toString(QStringLiteral("ddMMyyyy")) +
                     QStringLiteral(".xml"));
    q.paramByName(QStringLiteral("ARQUIVO")).setAsMemo(F_SEFAZ->XMLCadastro.XML);
    q.execSql();
}

void TF_Entidade2_Detalhe::BloqueiaClienteSefaz(double codigoCliente) {
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "INSERT INTO TALDA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, "
        "TIPO,\n"
        "  CODIGO_CLIENTE, USUARIO, TIPO_MOTIVO)\n"
        "VALUES (NEXTVAL('TALDA_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE'), SYSDATE(),\n"
        "  'NEGATIVADO - INATIVO NA SEFAZ', 'B', :CODIGO_CLIENTE, SESSION_USER, 7)"));
    q.paramByName(QStringLiteral("CODIGO_CLIENTE")).setAsFloat(codigoCliente);
    q.execSql();
}

void TF_Entidade2_Detalhe::ConsultarDadosSefaz(const QString& CNPJ, const QString& UF,
                                               double codigoEmpresa, double codigoCliente,
                                               TTipoConsulta tipo) {
    TXMLCadastro& x = F_SEFAZ->XMLCadastro;
    const auto simples = [&] {
        return x.RegimeApuracao.toUpper().contains(QStringLiteral("SIMPLES")) &&
                       x.SituacaoCadastro != QLatin1String("0")
                   ? 1
                   : 0;
    };
    switch (tipo) {
        case Cadastro: {
            const int r = F_SEFAZ->ConsultaNovoCNPJ(CNPJ, codigoEmpresa);
            if (r == 0 || r == 1 || r == 3) {
                if (!qryEntidade.editing())
                    qryEntidade.edit();
                poe(qryEntidade, "NOME", x.Nome);
                poe(qryEntidade, "FANTASIA", x.Fantasia);
                poe(qryEntidade, "RG_INSCRICAO", x.IE);
                poe(qryEntidade, "ENDERECO", x.Endereco);
                poe(qryEntidade, "NUMERO", x.Numero);
                poe(qryEntidade, "BAIRRO", x.Bairro);
                poe(qryEntidade, "CIDADE", x.Cidade);
                poe(qryEntidade, "CEP", x.CEP);
                poe(qryEntidade, "UF", x.UF);
                poe(qryEntidade, "CODIGO_CNAE", x.CNAE);
                poe(qryEntidade, "SIMPLES_NACIONAL", simples());
                edtCPF_CNPJ->setReadOnly(true);
                dbrgFormaJuridica->setEnabled(false);
                if (r == 3) {
                    aviso(QStringLiteral(
                        "A consulta de dados no WebService retornou um CEP inválido! "
                        "Será necessário corrigir essa informação."));
                    if (edtCEP->isEnabled()) {
                        focaCampo(edtCEP);
                        edtCEP->selectAll();
                    }
                }
            } else {
                edtCPF_CNPJ->setReadOnly(false);
                edtCPF_CNPJ->setEnabled(true);
                dbrgFormaJuridica->setEnabled(true);
            }
            break;
        }
        case Consulta: {
            const int r =
                !mesmoDocumento(x.CNPJ, CNPJ) ? F_SEFAZ->ConsultaCNPJ(CNPJ, UF, codigoEmpresa) : 0;
            if (r == 0 || r == 1) {
                InsereOcorrenciaSefaz(codigoCliente, CNPJ);
                if (x.SituacaoCadastro != QLatin1String("1"))
                    BloqueiaClienteSefaz(codigoCliente);
                x.CNPJ.clear();
            }
            break;
        }
        case Pesquisa:
            break;
        case ConsultaParcial: {
            const int r = F_SEFAZ->ConsultaCNPJ(CNPJ, UF, codigoEmpresa);
            if (r != 0 && r != 1)
                break;
            if (!qryEntidade.editing())
                qryEntidade.edit();
            poe(qryEntidade, "CODIGO_CNAE", x.CNAE);
            poe(qryEntidade, "SIMPLES_NACIONAL", simples());
            const std::pair<const char*, const QString*> campos[] = {
                {"NOME", &x.Nome},       {"FANTASIA", &x.Fantasia},
                {"RG_INSCRICAO", &x.IE}, {"ENDERECO", &x.Endereco},
                {"NUMERO", &x.Numero},   {"BAIRRO", &x.Bairro},
                {"CIDADE", &x.Cidade},   {"UF", &x.UF},
                {"CEP", &x.CEP}};
            const char* const rotulos[] = {
                "Nome: ",   "Fantasia: ", "I.E.: ", "Endereço: ", "Número: ",
                "Bairro: ", "Cidade: ",   "UF: ",   "CEP: "};
            QString lista;
            for (size_t i = 0; i < std::size(campos); ++i) {
                if (!campos[i].second->isEmpty())
                    lista +=
                        QStringLiteral("\r") + QString::fromUtf8(rotulos[i]) + *campos[i].second;
            }
            if (lista.isEmpty() ||
                plat::messageDlg(QStringLiteral("Atualizar Dados?") + lista,
                                 plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes) {
                break;
            }
            for (const auto& c : campos) {
                if (!c.second->isEmpty())
                    poe(qryEntidade, c.first, *c.second);
            }
            break;
        }
    }
}

void TF_Entidade2_Detalhe::SpeedButton1Click() {
    if (qryEntidade.editing())
        qryEntidade.post();
    qryEntidade.edit();
    pnlConsultaSefaz->move(0, 276);
    pnlConsultaSefaz->setVisible(true);
    pnlConsultaSefaz->raise();
    const auto fim = [this] {
        pnlConsultaSefaz->setVisible(false);
        pnlConsultaSefaz->lower();
        if (edtCNAE->text().trimmed().isEmpty() && texto(qryEntidade, "CODIGO_CNAE").isEmpty())
            informa(QStringLiteral("A consulta não retonou os dados, favor inserir manualmente!"));
    };
    try {
        ConsultarDadosSefaz(texto(qryEntidade, "CPF_CNPJ"), texto(qryEntidade, "UF"), 1, 0,
                            ConsultaParcial);
    } catch (...) {
        fim();
        throw;
    }
    fim();
}

}  // namespace registry
