#include "db/SqlParser.h"

namespace plat {

namespace {

bool isIdentStart(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}
bool isIdentChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}
bool isParamChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Index just past a quoted run that started at i (sql[i] is the quote).
qsizetype skipQuoted(const QString& sql, qsizetype i, QChar quote, bool backslashEscapes) {
    const qsizetype n = sql.size();
    ++i;
    while (i < n) {
        const QChar c = sql[i];
        if (backslashEscapes && c == QLatin1Char('\\')) {
            i += 2;
            continue;
        }
        if (c == quote) {
            if (i + 1 < n && sql[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return n;
}

qsizetype skipBlockComment(const QString& sql, qsizetype i) {
    const qsizetype n = sql.size();
    int depth = 0;
    while (i < n) {
        if (sql[i] == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            ++depth;
            i += 2;
        } else if (sql[i] == QLatin1Char('*') && i + 1 < n && sql[i + 1] == QLatin1Char('/')) {
            i += 2;
            if (--depth == 0)
                return i;
        } else {
            ++i;
        }
    }
    return n;
}

// A dollar quote "$tag$" starting at i, or an empty tag when there is none.
QString dollarTag(const QString& sql, qsizetype i) {
    qsizetype j = i + 1;
    if (j < sql.size() && sql[j] == QLatin1Char('$'))
        return QStringLiteral("$$");
    if (j >= sql.size() || !isIdentStart(sql[j]))
        return {};
    while (j < sql.size() && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_')))
        ++j;
    if (j < sql.size() && sql[j] == QLatin1Char('$'))
        return sql.mid(i, j - i + 1);
    return {};
}

}  // namespace

ParsedSql parseSql(const QString& sql) {
    ParsedSql out;
    out.serverText.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    qsizetype copied = 0;  // sql[copied..i) not yet appended
    auto flush = [&](qsizetype upto) {
        out.serverText += QStringView(sql).mid(copied, upto - copied);
        copied = upto;
    };
    while (i < n) {
        const QChar c = sql[i];
        const bool afterIdent = i > 0 && isIdentChar(sql[i - 1]);
        if (c == QLatin1Char('\'')) {
            const bool escapes =
                i > 0 && (sql[i - 1] == QLatin1Char('E') || sql[i - 1] == QLatin1Char('e')) &&
                !(i > 1 && isIdentChar(sql[i - 2]));
            i = skipQuoted(sql, i, c, escapes);
        } else if (c == QLatin1Char('"')) {
            i = skipQuoted(sql, i, c, false);
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            // The server ends the comment at a CR as well as at a LF.
            while (i < n && sql[i] != QLatin1Char('\n') && sql[i] != QLatin1Char('\r'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            i = skipBlockComment(sql, i);
        } else if (c == QLatin1Char('$') && !afterIdent) {
            const QString tag = dollarTag(sql, i);
            if (tag.isEmpty()) {
                ++i;
            } else {
                const qsizetype end = sql.indexOf(tag, i + tag.size());
                i = end < 0 ? n : end + tag.size();
            }
        } else if (c == QLatin1Char(':')) {
            if (i + 1 < n && sql[i + 1] == QLatin1Char(':')) {
                i += 2;
                while (i < n && sql[i] == QLatin1Char(':'))
                    ++i;
            } else if (i + 1 < n && (isParamChar(sql[i + 1]) || sql[i + 1] == QLatin1Char('"'))) {
                // ':"Nome com espaço"' names a parameter after a display-name column.
                const bool quoted = sql[i + 1] == QLatin1Char('"');
                qsizetype j = i + 1;
                QString name;
                if (quoted) {
                    j = skipQuoted(sql, i + 1, QLatin1Char('"'), false);
                    // An empty or unclosed name is no parameter; the server judges the text.
                    if (j - i < 4 || sql[j - 1] != QLatin1Char('"')) {
                        i = j;
                        continue;
                    }
                    name = sql.mid(i + 2, j - i - 3)
                               .replace(QStringLiteral("\"\""), QStringLiteral("\""));
                } else {
                    while (j < n && isParamChar(sql[j]))
                        ++j;
                    name = sql.mid(i + 1, j - i - 1);
                }
                qsizetype index = -1;
                for (qsizetype k = 0; k < out.names.size(); ++k) {
                    if (out.names[k].compare(name, Qt::CaseInsensitive) == 0) {
                        index = k;
                        break;
                    }
                }
                if (index < 0) {
                    out.names.append(name);
                    index = out.names.size() - 1;
                }
                flush(i);
                out.serverText += QLatin1Char('$') + QString::number(index + 1);
                copied = i = j;
            } else {
                ++i;
            }
        } else {
            ++i;
        }
    }
    flush(n);
    return out;
}

}  // namespace plat
