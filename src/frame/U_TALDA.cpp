#include "frame/U_TALDA.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLibrary>
#include <QSaveFile>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

#include "core/Error.h"
#include "core/Fmt.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/SqlParser.h"
#include "db/UpdateSql.h"
#include "frame/ArquivoPrivado.h"
#include "ie/InscricaoEstadual.h"
#include "report/PdfMerge.h"
#include "shell/Shell.h"
#include "ui/Application.h"
#include "ui/Choices.h"
#include "ui/ControlKind.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"
#include "ui/Dialogs.h"
#include "ui/Edits.h"
#include "ui/GridView.h"
#include "xlsx/Sheet.h"
#include "xlsx/XlsWriter.h"
#include "xlsx/XlsxWriter.h"

namespace frame {

namespace {

// A query over "Data_Base" with the given lines.
std::unique_ptr<plat::Query> query(const QStringList& lines) {
    auto q = std::make_unique<plat::Query>(QStringLiteral("Data_Base"));
    q->sql().setLines(lines);
    return q;
}

std::unique_ptr<plat::Query> lookup(const QString& table, const QString& column,
                                    const QString& keyColumn, const QString& condition) {
    QStringList lines{
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :1").arg(column, table, keyColumn)};
    if (!condition.isEmpty())
        lines << QStringLiteral("AND (%1)").arg(condition);
    return query(lines);
}

std::vector<QCheckBox*> checkBoxesIn(QWidget* container) {
    std::vector<QCheckBox*> out;
    for (QCheckBox* c : container->findChildren<QCheckBox*>())
        out.push_back(c);
    return out;
}

}  // namespace

plat::Value LookupValue(const QString& table, const QString& column, const QString& keyColumn,
                        const QString& condition, const plat::Value& key) {
    auto q = lookup(table, column, keyColumn, condition);
    q->paramByName(QStringLiteral("1")).setAsString(key.toString());
    q->open();
    if (q->isEmpty())
        return {};
    return q->field(0).value();
}

std::unique_ptr<plat::ParamList> LookupRow(const QString& table, const QString& column,
                                           const QString& keyColumn, const QString& condition,
                                           const plat::Value& key) {
    auto q = lookup(table, column, keyColumn, condition);
    q->paramByName(QStringLiteral("1")).setValue(key);
    q->open();
    if (q->isEmpty())
        return nullptr;
    auto row = std::make_unique<plat::ParamList>();
    for (int i = 0; i < q->fieldCount(); ++i) {
        plat::Field& f = q->field(i);
        plat::Param& p = row->add(f.fieldName());
        p.setKind(plat::ParamKind::InputOutput);
        p.setAsString(f.asString());
        p.setDataType(f.dataType());
    }
    return row;
}

plat::Value ConfigValue(const QString& column) {
    auto q = query({QStringLiteral("SELECT %1 FROM TALDA.CONFIG_TALDA").arg(column)});
    q->open();
    return q->isEmpty() ? plat::Value() : q->field(0).value();
}

qint64 NextSequenceValue(const QString& sequence) {
    const QString name = sequence.trimmed();
    auto q = query(
        {QStringLiteral("SELECT NEXTVAL(CAST(:SEQUENCIA AS REGCLASS)) SEQUENCIAL FROM DUAL")});
    q->paramByName(QStringLiteral("SEQUENCIA")).setAsString(name);
    try {
        q->open();
    } catch (const plat::DbError& e) {
        // Only a sequence that does not exist is told as such; a missing right
        // or a lost connection keeps its own message.
        if (e.sqlState() == QLatin1String("42P01") || e.sqlState() == QLatin1String("3F000") ||
            e.sqlState() == QLatin1String("42602") || e.sqlState() == QLatin1String("42809")) {
            throw plat::Error(QStringLiteral("Sequence %1 não existe!").arg(name));
        }
        throw;
    }
    return q->fieldByName(QStringLiteral("SEQUENCIAL")).asInteger();
}

QString CurrentDbUser() {
    auto q = query({QStringLiteral("select session_user \"USER\" from dual")});
    q->open();
    return q->fieldByName(QStringLiteral("USER")).asString();
}

qint64 CodigoUsuarioAtual() {
    auto q =
        query({QStringLiteral("select (select oid from pg_roles where rolname = session_user) "
                              "\"CODIGO_USER\" from dual")});
    q->open();
    return q->fieldByName(QStringLiteral("CODIGO_USER")).asInteger();
}

plat::Value CurrentCompany() {
    auto q = query({QStringLiteral("select PKG_TALDA.GET_EMPRESA() EMPRESA from dual")});
    q->open();
    plat::Field& f = q->fieldByName(QStringLiteral("EMPRESA"));
    return f.isNull() ? plat::Value() : plat::Value(static_cast<long long>(f.asInteger()));
}

QDateTime ServerNow() {
    auto q = query({QStringLiteral("SELECT SYSDATE() \"Data\" FROM DUAL")});
    q->open();
    return q->fieldByName(QStringLiteral("Data")).asDateTime();
}

QString CompanyName(qint64 company) {
    if (company <= 0)
        return QStringLiteral("<Todas>");
    auto q = query({QStringLiteral(
        "select RAZAO_SOCIAL NOME from TALDA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa")});
    q->paramByName(QStringLiteral("empresa")).setAsInteger(company);
    q->open();
    return q->isEmpty() ? QString() : q->fieldByName(QStringLiteral("NOME")).asString().toUpper();
}

QImage CompanyLogo() {
    try {
        auto q = query({QStringLiteral("SELECT LOGOTIPO FROM TALDA_FIS.EMPRESA"),
                        QStringLiteral(" WHERE CODIGO_EMPRESA = PKG_TALDA.GET_EMPRESA()")});
        q->open();
        if (q->isEmpty() || q->field(0).isNull())
            return {};
        return QImage::fromData(q->field(0).asBytes());
    } catch (...) {
        return {};  // a report goes on without its logo
    }
}

QString RamoAtividadeEmpresa(qint64 company) {
    auto q = query({QStringLiteral("SELECT RAMO_ATIVIDADE FROM TALDA_FIS.EMPRESA "),
                    QStringLiteral(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA ")});
    q->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(company);
    q->open();
    return q->isEmpty() ? QString() : q->fieldByName(QStringLiteral("RAMO_ATIVIDADE")).asString();
}

bool UsuarioPossuiRole(const QString& role) {
    auto q = query(
        {QStringLiteral("SELECT r.rolname USERNAME, r.oid USER_ID"),
         QStringLiteral("    FROM pg_roles r"),
         QStringLiteral("    WHERE exists (select * from pg_roles granted"),
         QStringLiteral("                   where lower(granted.rolname) = lower(:ROLE)"),
         QStringLiteral("                     and pg_has_role(r.oid, granted.oid, 'MEMBER'))"),
         QStringLiteral("      AND r.rolname = session_user")});
    q->paramByName(QStringLiteral("ROLE")).setAsString(role);
    q->open();
    return !q->isEmpty();
}

qint64 EntidadeAtiva(qint64 idEntidade) {
    auto q = query({QStringLiteral(" select ativa "), QStringLiteral("   from talda_ven.entidade "),
                    QStringLiteral("  where id_entidade = :id_entidade ")});
    q->paramByName(QStringLiteral("id_entidade")).setAsInteger(idEntidade);
    q->open();
    return q->isEmpty() ? 0 : q->fieldByName(QStringLiteral("ativa")).asInteger();
}

double LayoutExportacaoAtivo(qint64 idLayout) {
    auto q = query({QStringLiteral(
        "SELECT ativo FROM talda_ven.layout_exp WHERE id_layout_exp = :id_layout_exp")});
    q->paramByName(QStringLiteral("id_layout_exp")).setAsInteger(idLayout);
    q->open();
    return q->isEmpty() ? 0 : q->fieldByName(QStringLiteral("ativo")).asFloat();
}

bool CategoriaPedidoAtiva(qint64 categoria) {
    if (categoria == 0)
        return true;
    auto q = query(
        {QStringLiteral(" Select Ativa "), QStringLiteral("   from talda_ven.categoria_pedido "),
         QStringLiteral("  where sequencial_categoria_pedido = :sequencial_categoria_pedido")});
    q->paramByName(QStringLiteral("sequencial_categoria_pedido")).setAsInteger(categoria);
    q->open();
    if (q->isEmpty()) {
        plat::messageBox(QStringLiteral("Categoria não cadastrada!"), QStringLiteral("Atenção"),
                         plat::MsgType::Warning, plat::Btn::Ok);
        return false;
    }
    if (q->fieldByName(QStringLiteral("Ativa")).asInteger() == 0) {
        plat::messageBox(QStringLiteral("Atenção! Esta categoria está desativada!"),
                         QStringLiteral("Atenção"), plat::MsgType::Error, plat::Btn::Ok);
        return false;
    }
    return true;
}

bool BoletoHomologado(const QString& conta, bool avisar, qint64 idEspecieCobranca,
                      qint64 sequencialContaCorrente) {
    auto q = query(
        {QStringLiteral("select hb.versao_patch                                            "),
         QStringLiteral("    ,  nvl(hb.homologado,0)homologado                             "),
         QStringLiteral("    ,  hb.chave_boleto                                            "),
         QStringLiteral("  from talda_fin.homologacao_boleto hb                            "),
         QStringLiteral(" where hb.id_especie_cobranca       = :id_especie_cobranca        "),
         QStringLiteral("   and hb.sequencial_conta_corrente = :sequencial_conta_corrente  ")});
    q->paramByName(QStringLiteral("id_especie_cobranca")).setAsInteger(idEspecieCobranca);
    q->paramByName(QStringLiteral("sequencial_conta_corrente"))
        .setAsInteger(sequencialContaCorrente);
    q->open();
    // Any row counts: a pair still under homologation issues its boletos, and
    // the homologation check warns at each one.
    const bool homologado = !q->isEmpty();
    if (!homologado && avisar) {
        plat::messageBox(
            QStringLiteral("ATENÇÃO: Não está homologada a impressão de boleto para a conta %1"
                           ", espécie de cobrança %2  e não será possível a emissão do boleto, "
                           "por favor, contacte o administrador do sistema!")
                .arg(conta,
                     plat::fmt::formatFloat(QStringLiteral("00000"), double(idEspecieCobranca))),
            QStringLiteral(".:: Advertência ::."), plat::MsgType::Warning, plat::Btn::Ok);
    }
    return homologado;
}

qint64 ConsultaLiberacaoVencimentoPagar(const QString& numeroTitulo, const QString& usuarioLiberado,
                                        const QDateTime& dataVencimento, qint64 codigoFornecedor,
                                        qint64 codigoEmpresa) {
    auto q =
        query({QStringLiteral("select pkg_titulo_pagar.LiberacaoVencimentoPagar(:codigo_empresa,"),
               QStringLiteral(":codigo_fornecedor,"), QStringLiteral(":numero_titulo,"),
               QStringLiteral(":usuario_liberado,"), QStringLiteral(":data_vencimento )liberacao"),
               QStringLiteral("from talda.dual")});
    q->paramByName(QStringLiteral("codigo_empresa")).setAsInteger(codigoEmpresa);
    q->paramByName(QStringLiteral("codigo_fornecedor")).setAsInteger(codigoFornecedor);
    q->paramByName(QStringLiteral("numero_titulo")).setAsString(numeroTitulo);
    q->paramByName(QStringLiteral("usuario_liberado")).setAsString(usuarioLiberado);
    q->paramByName(QStringLiteral("data_vencimento")).setAsDateTime(dataVencimento);
    q->open();
    return q->fieldByName(QStringLiteral("liberacao")).asInteger();
}

QString FormataNumeroTituloReceber(const QString& numeroTitulo, const QString& separador,
                                   const QString& formato, qint64 parcela, qint64 codigoEmpresa) {
    auto q =
        query({QStringLiteral(" select"),
               QStringLiteral("pkg_titulo_receber.formatanumerotituloreceber(:p_codigo_empresa,"),
               QStringLiteral(":p_numero_titulo,"), QStringLiteral(":p_parcela,"),
               QStringLiteral(":p_separador,"), QStringLiteral(":p_formato) retorno"),
               QStringLiteral(" from talda.config_talda")});
    q->paramByName(QStringLiteral("p_codigo_empresa")).setAsInteger(codigoEmpresa);
    q->paramByName(QStringLiteral("p_numero_titulo")).setAsString(numeroTitulo);
    q->paramByName(QStringLiteral("p_parcela")).setAsInteger(parcela);
    q->paramByName(QStringLiteral("p_separador")).setAsString(separador);
    q->paramByName(QStringLiteral("p_formato")).setAsString(formato);
    q->open();
    return q->fieldByName(QStringLiteral("retorno")).asString();
}

std::unique_ptr<plat::Query> AbreConsulta(const QString& sql) {
    auto q = std::make_unique<plat::Query>(QStringLiteral("data_base"));
    q->sql().setText(sql);
    q->open();
    return q;
}

std::unique_ptr<plat::Query> AbreConsulta(
    const QString& sql, std::initializer_list<std::pair<const char*, plat::Value>> valores) {
    auto q = std::make_unique<plat::Query>();
    q->sql().setText(sql);
    for (const auto& [nome, valor] : valores)
        q->paramByName(QString::fromLatin1(nome)).setValue(valor);
    q->open();
    return q;
}

namespace {

// The fields the dataset's update object writes for a record in its state
// (upper case); empty, meaning every field, without such a statement.
QSet<QString> camposQueOUpdateGrava(plat::DataSet& ds) {
    plat::UpdateSql* u = ds.updateObject();
    if (!u || !ds.cachedUpdates())
        return {};
    const QString texto =
        (ds.state() == plat::DataSet::State::Insert ? u->insertSql() : u->modifySql()).text();
    if (plat::isCommentOnly(texto))
        return {};
    QSet<QString> campos;
    for (const QString& nome : plat::parseSql(texto).names) {
        if (!nome.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive))
            campos.insert(nome.toUpper());
    }
    return campos;
}

}  // namespace

bool IsDataSetModified(const plat::DataSet* query) {
    if (!query || !query->active() || query->recNo() == 0)
        return false;
    auto* ds = const_cast<plat::DataSet*>(query);
    // A value the screen works out for display and never writes is no change.
    const QSet<QString> gravados = camposQueOUpdateGrava(*ds);
    for (int i = 0; i < ds->fieldCount(); ++i) {
        plat::Field& f = ds->field(i);
        if (!gravados.isEmpty() && !gravados.contains(f.fieldName().toUpper()))
            continue;
        if (f.isBlob() && f.blobModified())
            return true;
        if (ds->state() == plat::DataSet::State::Edit &&
            f.value().toString() != f.oldValue().toString())
            return true;
        // A new record's own defaults (set as it is made) are no change.
        if (ds->state() == plat::DataSet::State::Insert && ds->cellModified(i) && !f.isNull())
            return true;
    }
    return false;
}

bool PermissaoImpressao(const QString&) {
    return true;
}

void SaveCheckBoxPreferences(const QString& key, QWidget* groupBox) {
    QString ini;
    for (QCheckBox* c : checkBoxesIn(groupBox)) {
        ini += QStringLiteral("[%1]\r\nChecked=%2\r\n\r\n")
                   .arg(c->objectName(),
                        c->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
    }
    // One row per user and key, updated in place.
    auto q = query(
        {QStringLiteral("INSERT INTO TALDA.PREFERENCIA_USUARIO ( "),
         QStringLiteral("     ID_PREFERENCIA_USUARIO, USERNAME, FORM, PREFERENCIA) "),
         QStringLiteral("VALUES ( NEXTVAL('TALDA.SQ_PREFERENCIA_USUARIO'), SESSION_USER, :FORM, "
                        ":PREFERENCIA ) "),
         QStringLiteral(
             "ON CONFLICT (USERNAME, FORM) DO UPDATE SET PREFERENCIA = EXCLUDED.PREFERENCIA ")});
    q->paramByName(QStringLiteral("FORM")).setAsString(key);
    q->paramByName(QStringLiteral("PREFERENCIA")).setAsBytes(ini.toUtf8());
    q->execSql();
}

void LoadCheckBoxPreferences(const QString& key, QWidget* groupBox) {
    auto q = query({QStringLiteral("SELECT P.PREFERENCIA "),
                    QStringLiteral("  FROM TALDA.PREFERENCIA_USUARIO P "),
                    QStringLiteral(" WHERE P.USERNAME = SESSION_USER "),
                    QStringLiteral("   AND P.FORM = :FORM ")});
    q->paramByName(QStringLiteral("FORM")).setAsString(key);
    q->open();
    const QByteArray buffer = q->isEmpty() ? QByteArray() : q->field(0).asBytes();
    // The preferences pass through an INI file that stays, in the user's own
    // settings folder: the temporary folder is every user's on this system.
    // Without that folder the boxes keep the states they have.
    QString path;
    try {
        path = PastaPrivada(PastaEspecial(26) + QStringLiteral("/Cobranca/preferencias")) + key +
               QStringLiteral(".INI");
    } catch (const plat::Error&) {
        return;
    }
    {
        QSaveFile f(path);
        if (f.open(QIODevice::WriteOnly)) {
            f.write(buffer);
            f.commit();
        }
    }
    QSettings ini(path, QSettings::IniFormat);
    for (QCheckBox* c : checkBoxesIn(groupBox)) {
        const QVariant v = ini.value(c->objectName() + QStringLiteral("/Checked"));
        if (!v.isValid())
            continue;
        const QString t = v.toString().trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
            c->setChecked(true);
        } else if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
            c->setChecked(false);
        }  // anything else: the box keeps its state
    }
}

namespace {

bool isClauseNameChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-');
}

// The four markers of one clause name, in both forms.
struct ClauseMarkers {
    QString onStart, onEnd, offStart, offEnd;
    explicit ClauseMarkers(const QString& n)
        : onStart(QStringLiteral("/*%1(I)*/").arg(n)),
          onEnd(QStringLiteral("/*%1(F)*/").arg(n)),
          offStart(QStringLiteral("/*%1(R)").arg(n)),
          offEnd(QStringLiteral("%1(R)*/").arg(n)) {}
};

// The names of the switched-off clauses in the text that end with `name` and
// are longer, as the part before `name` ("DIAS_" for "DIAS_PERIODO" when
// switching "PERIODO").
QStringList longerOffNames(const QString& text, const QString& name) {
    QStringList prefixes;
    const QString off = QStringLiteral("(R)");
    for (qsizetype at = text.indexOf(QLatin1String("/*")); at >= 0;
         at = text.indexOf(QLatin1String("/*"), at + 1)) {
        qsizetype end = at + 2;
        while (end < text.size() && isClauseNameChar(text[end]))
            ++end;
        const QStringView run = QStringView(text).mid(at + 2, end - at - 2);
        if (run.size() > name.size() && run.endsWith(name) &&
            QStringView(text).mid(end).startsWith(off))
            prefixes << run.chopped(name.size()).toString();
    }
    return prefixes;
}

// Where the markers of one clause name stand in a text.
class MarkerFinder {
  public:
    MarkerFinder(const QString& text, const QString& name)
        : text_(text), longer_(longerOffNames(text, name)) {}

    // The first place at or after `from` where the marker stands for its
    // name. The switched-off end marker carries no "/*" of its own: right
    // after name characters it is the end of a longer name when that name's
    // own switched-off start is in the text ("PERIODO(R)*/" inside
    // "DIAS_PERIODO(R)*/"), and otherwise this name's end after the clause's
    // last word (":EMPRESA" then "EMPRESA(R)*/").
    qsizetype find(const QString& marker, qsizetype from) const {
        const bool bare = !marker.startsWith(QLatin1String("/*"));
        for (qsizetype at = text_.indexOf(marker, from); at >= 0;
             at = text_.indexOf(marker, at + 1)) {
            if (!bare || !endsALongerName(at))
                return at;
        }
        return -1;
    }

  private:
    bool endsALongerName(qsizetype at) const {
        for (const QString& prefix : longer_) {
            if (at >= prefix.size() &&
                QStringView(text_).mid(at - prefix.size()).startsWith(prefix))
                return true;
        }
        return false;
    }

    const QString& text_;
    QStringList longer_;
};

[[noreturn]] void malformedClause(const QString& detail) {
    throw plat::Error(QStringLiteral("Cláusula opcional mal formada no SQL: %1").arg(detail));
}

// Switches every part of one name from one form to the other, left to right,
// each start paired with the next end after it.
QString toggleClause(const QString& text, const QString& name, bool on) {
    const ClauseMarkers m(name);
    const QString& oldStart = on ? m.offStart : m.onStart;
    const QString& oldEnd = on ? m.offEnd : m.onEnd;
    const QString& newStart = on ? m.onStart : m.offStart;
    const QString& newEnd = on ? m.onEnd : m.offEnd;
    const MarkerFinder finder(text, name);
    QString out;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype s = finder.find(oldStart, pos);
        const qsizetype e0 = finder.find(oldEnd, pos);
        if (s < 0 && e0 < 0)
            break;
        if (e0 >= 0 && (s < 0 || e0 < s))
            malformedClause(QStringLiteral("\"%1\" sem \"%2\" antes dele.").arg(oldEnd, oldStart));
        const qsizetype inner = s + oldStart.size();
        const qsizetype e = finder.find(oldEnd, inner);
        if (e < 0)
            malformedClause(QStringLiteral("\"%1\" sem \"%2\" depois dele.").arg(oldStart, oldEnd));
        for (const QString* marker : {&m.onStart, &m.onEnd, &m.offStart, &m.offEnd}) {
            const qsizetype at = finder.find(*marker, inner);
            if (at >= 0 && at + marker->size() <= e) {
                malformedClause(
                    QStringLiteral("\"%1\" dentro de outra cláusula %2.").arg(*marker, name));
            }
        }
        QString clause = text.mid(inner, e - inner);
        if (on) {
            clause.replace(QStringLiteral("::"), QStringLiteral(":"));
        } else {
            clause.replace(QStringLiteral(":"), QStringLiteral("::"));
        }
        out += QStringView(text).mid(pos, s - pos);
        out += newStart + clause + newEnd;
        pos = e + oldEnd.size();
    }
    out += QStringView(text).mid(pos);
    return out;
}

}  // namespace

void ToggleSqlHints(plat::Query& query, const QStringList& names, bool on) {
    QString t = query.sql().text();
    for (const QString& n : names)
        t = toggleClause(t, n, on);
    // A malformed text raised above, before anything was written back.
    query.sql().setText(t);
}

void ClearInList(int key) {
    auto q = query({QStringLiteral("DELETE FROM TALDA.CLAUSULA_IN WHERE CHAVE = :Chave")});
    q->paramByName(QStringLiteral("Chave")).setAsInteger(key);
    q->execSql();
}

void AddToInList(int key, const plat::Value& value) {
    QString column;
    switch (value.type()) {
        case plat::Value::Type::Int:
        case plat::Value::Type::Float:
        case plat::Value::Type::Currency:
            column = QStringLiteral("NUMERO ) ");
            break;
        case plat::Value::Type::DateTime:
            column = QStringLiteral("DATA )");
            break;
        case plat::Value::Type::Text:
            column = QStringLiteral("CARACTER ) ");
            break;
        default:
            throw plat::Error(QStringLiteral("Tipo de dado inválido!"));
    }
    auto q = query({QStringLiteral("INSERT INTO TALDA.CLAUSULA_IN ( CHAVE , "), column,
                    QStringLiteral("VALUES ( :CHAVE , :DADOS )")});
    q->paramByName(QStringLiteral("CHAVE")).setAsInteger(key);
    // Bound with the value's own type: numbers and dates never pass through text.
    q->paramByName(QStringLiteral("DADOS")).setValue(value);
    q->execSql();
}

QString SubstituiTexto(const QString& text, const QString& oldText, const QString& newText) {
    if (oldText.isEmpty())
        return text;
    QString out;
    qsizetype from = 0;
    for (qsizetype at; (at = text.indexOf(oldText, from)) >= 0; from = at + oldText.size()) {
        out += QStringView(text).mid(from, at - from);
        out += newText;
    }
    out += QStringView(text).mid(from);
    return out;
}

void SubstituiTextoSQL(plat::Query& query, const QString& oldText, const QString& newText) {
    for (int i = 0; i < query.sql().count(); ++i) {
        query.sql().setLine(i, SubstituiTexto(query.sql()[i], oldText, newText));
    }
}

// ------------------------------------------------------------ controls

namespace {

const QColor kLockedColour(240, 240, 240);  // the old clMenu grey

std::vector<QWidget*> childWidgets(QWidget* parent) {
    std::vector<QWidget*> out;
    for (QObject* o : parent->children()) {
        if (auto* w = qobject_cast<QWidget*>(o))
            out.push_back(w);
    }
    return out;
}

bool hasChildWidgets(QWidget* w) {
    return !childWidgets(w).empty();
}

void setReadOnlyLook(QWidget* w, bool writable, bool keepTabStop) {
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setReadOnly(!writable);
    if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        m->setReadOnly(!writable);
    if (qobject_cast<QComboBox*>(w))
        w->setEnabled(writable);  // a list has no read-only state
    w->setFocusPolicy(writable || keepTabStop ? Qt::StrongFocus : Qt::NoFocus);
    QPalette p = w->palette();
    p.setColor(QPalette::Base, writable ? QColor(Qt::white) : kLockedColour);
    w->setPalette(p);
}

}  // namespace

void SetControlsEnabled(QWidget* container, bool enabled) {
    using K = plat::ControlKind;
    for (QWidget* w : childWidgets(container)) {
        if (hasChildWidgets(w))
            SetControlsEnabled(w, enabled);
        switch (plat::kindOf(w)) {
            case K::Edit:
            case K::DBEdit:
                static_cast<QLineEdit*>(w)->setReadOnly(!enabled);
                break;
            case K::Memo:
            case K::DBMemo:
            case K::MaskEdit:
            case K::NumEdit:
            case K::CurrencyEdit:
            case K::CalcEdit:
            case K::Button:
            case K::SpeedButton:
            case K::RadioGroup:
            case K::DBRadioGroup:
            case K::CheckBox:
            case K::DBCheckBox:
            case K::DateEdit:
            case K::DBDateEdit:
            case K::DBCurrencyEdit:
            case K::DBCalcEdit:
            case K::DBLookupCombo:
                w->setEnabled(enabled);
                break;
            default:
                break;  // grids keep scrolling and answering double clicks
        }
    }
}

void SetEditsWritable(QWidget* control, bool writable) {
    using K = plat::ControlKind;
    switch (plat::kindOf(control)) {
        case K::Memo:
        case K::DBMemo:
            control->setEnabled(true);
            setReadOnlyLook(control, writable, true);  // memos stay reachable to scroll
            break;
        case K::Edit:
        case K::DBEdit:
        case K::DateEdit:
        case K::DBDateEdit:
        case K::DBCalcEdit:
        case K::DBLookupCombo:
        case K::DBComboBox:
            if (writable)
                control->setEnabled(true);
            setReadOnlyLook(control, writable, false);
            break;
        default:
            break;
    }
}

void AlternaEdicaoContainer(QWidget* container, bool writable) {
    using K = plat::ControlKind;
    for (QWidget* w : childWidgets(container)) {
        const K kind = plat::kindOf(w);
        // A control made of one inner control (an editor with its button) is a leaf.
        if (childWidgets(w).size() > 1 && !plat::isEditKind(kind) && kind != K::RadioGroup &&
            kind != K::DBRadioGroup && kind != K::DBLookupCombo && kind != K::DBComboBox) {
            AlternaEdicaoContainer(w, writable);
            continue;
        }
        switch (kind) {
            case K::Button:
            case K::SpeedButton:
            case K::RadioGroup:
            case K::CheckBox:
            case K::DBCheckBox:
                w->setEnabled(writable);
                break;
            case K::DBRadioGroup:
                w->setEnabled(writable);
                break;
            default:
                if (plat::isEditKind(kind) || kind == K::DBLookupCombo || kind == K::DBComboBox) {
                    SetEditsWritable(w, writable);
                }
                break;
        }
    }
}

void AlternaEdicaoControle(QWidget* control, bool writable) {
    SetEditsWritable(control, writable);
}

void LocalizaIncrementalGrid(plat::DBGrid* grid, QChar key) {
    plat::WaitCursor wait;
    try {
        plat::Field* f = grid ? grid->selectedField() : nullptr;
        if (!f || !(f->isNumeric() || f->dataType() == plat::FieldType::String ||
                    f->dataType() == plat::FieldType::Memo)) {
            return;
        }
        plat::DataSet* ds = f->dataSet();
        const QString prefix(key);
        for (int row = 0; row < ds->recordCount(); ++row) {
            if (ds->valueAt(row, f->index()).toString().startsWith(prefix, Qt::CaseInsensitive)) {
                ds->setRecNo(row + 1);
                return;
            }
        }
    } catch (...) {
        // A search that cannot run leaves the grid where it was.
    }
}

// ------------------------------------------------------------ files

namespace {

void putCell(plat::xlsx::Sheet& sheet, int row, int column, const plat::Field& f,
             const plat::Value& v) {
    if (v.isNull())
        return;
    switch (f.dataType()) {
        case plat::FieldType::Integer:
            sheet.setInteger(row, column, v.toInt());
            break;
        case plat::FieldType::Float:
        case plat::FieldType::Currency:
            sheet.setNumber(row, column, v.toDouble());
            break;
        case plat::FieldType::Date:
        case plat::FieldType::DateTime:
        case plat::FieldType::Time:
            sheet.setDateTime(row, column, v.toDateTime());
            break;
        default:
            sheet.setText(row, column, f.displayTextOf(v));
            break;
    }
}

void writeSheet(const plat::xlsx::Sheet& sheet, const QString& file) {
    const QString ext = QFileInfo(file).suffix().toUpper();
    if (ext == QLatin1String("XLS")) {
        plat::xlsx::writeXls(sheet, file);
    } else if (ext == QLatin1String("XLSX")) {
        plat::xlsx::writeXlsx(sheet, file);
    } else {
        throw plat::Error(QStringLiteral("Extensão de arquivo não suportada!"));
    }
    plat::messageDlg(QStringLiteral("Exportação do grid concluída."), plat::MsgType::Information,
                     plat::Btn::Ok);
}

}  // namespace

QString EscolheArquivoExportacao() {
    plat::FileDialogOptions o;
    o.title = QStringLiteral("Exportar dados do grid");
    o.filter = QStringLiteral("Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS");
    if (!plat::Dialogs::current().saveFile(o))
        return {};
    // A name typed without extension takes the one of the chosen format.
    QString file = o.fileName;
    if (QFileInfo(file).suffix().isEmpty())
        file += o.filterIndex == 2 ? QStringLiteral(".xls") : QStringLiteral(".xlsx");
    if (QFileInfo::exists(file) &&
        plat::messageDlg(QStringLiteral("Arquivo já existe. Deseja substituí-lo?"),
                         plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes) {
        return {};
    }
    return file;
}

void ExportGridToExcel(plat::DBGrid* grid) {
    const QString file = EscolheArquivoExportacao();
    if (file.isEmpty())
        return;
    plat::xlsx::Sheet sheet;
    plat::DataSet* ds = grid->dataSet();
    const auto& columns = grid->shownColumns();
    for (size_t c = 0; c < columns.size(); ++c) {
        plat::Field* f = grid->fieldOf(int(c));
        sheet.setText(0, int(c),
                      !columns[c].title.isEmpty() ? columns[c].title
                      : f                         ? f->displayLabel()
                                                  : QString());
    }
    for (int row = 0; ds && ds->active() && row < ds->recordCount(); ++row) {
        for (size_t c = 0; c < columns.size(); ++c) {
            if (plat::Field* f = grid->fieldOf(int(c)))
                putCell(sheet, row + 1, int(c), *f, ds->valueAt(row, f->index()));
        }
    }
    writeSheet(sheet, file);
}

void ExportGridToExcel(plat::GridView* grid) {
    const QString file = EscolheArquivoExportacao();
    if (file.isEmpty())
        return;
    plat::xlsx::Sheet sheet;
    plat::DataSet* ds = grid->dataSet();
    const std::vector<int> columns = grid->columnsInViewOrder();
    for (size_t c = 0; c < columns.size(); ++c)
        sheet.setText(0, int(c), grid->captionOf(columns[c]));
    // Every row, in the view's order, whatever groups are collapsed.
    int line = 1;
    for (int row : grid->rowsInViewOrder()) {
        for (size_t c = 0; c < columns.size(); ++c) {
            if (plat::Field* f = grid->fieldOf(columns[c]))
                putCell(sheet, line, int(c), *f, ds->valueAt(row, f->index()));
        }
        ++line;
    }
    writeSheet(sheet, file);
}

QString ClientMachineName() {
    const QString client = plat::shell::terminalClientName().trimmed().toUpper();
    if (client.isEmpty() || client == QLatin1String("CONSOLE") ||
        client == QLatin1String("MS SANS SERIF") || client.size() < 4 ||
        client.contains(QLatin1Char('?')) || client.contains(QChar(0xFF)) ||
        client.contains(QChar(0x178))) {
        return plat::shell::machineName().left(15).toUpper();
    }
    return client;
}

int ValidaInscricaoEstadual(const QString& inscricao, const QString& uf) {
    if (inscricao.trimmed().compare(QLatin1String("ISENTO"), Qt::CaseInsensitive) == 0)
        return 0;
    QString ie = inscricao;
    ie.remove(QLatin1Char('.'));
    return plat::ConsisteInscricaoEstadual(ie, uf);
}

QString UnePDFs(const QStringList& arquivos, const QString& nomeSaida) {
    const QString path = DiretorioTemporario() + nomeSaida;
    plat::report::mergePdfFiles(arquivos, path);
    return path;
}

bool AbreArquivo(const QString& path) {
    return QFileInfo::exists(path) && plat::shell::openDocument(path);
}

bool ImprimeArquivo(const QString& path) {
    return QFileInfo::exists(path) && plat::shell::printDocument(path);
}

bool DLLCarregavel(const QString& library) {
    QLibrary lib(library);
    const bool loaded = lib.load();
    if (loaded)
        lib.unload();
    return loaded;
}

QString DiretorioTemporario() {
    return plat::shell::tempFolder();
}

QString PastaEspecial(int folder) {
    QStandardPaths::StandardLocation where;
    switch (folder) {
        case 0:
            where = QStandardPaths::DesktopLocation;
            break;
        case 5:
            where = QStandardPaths::DocumentsLocation;
            break;
        case 26:
            where = QStandardPaths::GenericConfigLocation;
            break;
        case 28:
            where = QStandardPaths::GenericDataLocation;
            break;
        case 35:
            return PastaDadosComuns();
        default:
            return {};
    }
    return QStandardPaths::writableLocation(where);
}

QString PastaDadosComuns() {
    return plat::shell::commonDataFolder();
}

void CarregaImagemBlob(plat::DataSet& query, const QString& field, const QString& file) {
    if (!query.editing())
        return;
    QByteArray bytes;
    if (QFileInfo(file).suffix().compare(QLatin1String("BMP"), Qt::CaseInsensitive) == 0) {
        const QImage bitmap(file, "BMP");
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        bitmap.save(&out, "JPG", 75);
    } else {
        const QImage picture(file, "JPG");
        if (picture.isNull())
            throw plat::Error(QStringLiteral("'%1' não é uma imagem JPEG").arg(file));
        QFile f(file);
        if (f.open(QIODevice::ReadOnly))
            bytes = f.readAll();
    }
    query.fieldByName(field).setAsBytes(bytes);
}

}  // namespace frame
