#include "lesson/lazarusproject.h"

#include "lesson/listing.h"

#include <QRegularExpression>
#include <QSet>

using namespace Qt::StringLiterals;

namespace lesson {

namespace {

bool isControl(QChar c)
{
    return c.unicode() < 32 || c.unicode() == 127;
}

// Every property line the listing can hold, made by the listing's own code for each item.
const QSet<QString> &propertyLines()
{
    static const QSet<QString> lines = [] {
        QSet<QString> all;
        for (int s = 0; s < SelectorCount; ++s) { // the command's items make no property line
            const qsizetype items = itemTextsOf(Selector(s)).size();
            for (int i = 0; i < items; ++i) {
                Selections selections = nothingChosen();
                selections[std::size_t(s)] = i;
                CodeLines code;
                BuildPropertyLines(code, selections, QString());
                for (const QString *line :
                     {&code.PenColorLine, &code.PenStyleLine, &code.PenWidthLine,
                      &code.BrushColorLine, &code.BrushStyleLine, &code.FontStyleLine1,
                      &code.FontStyleLine2, &code.FontColorLine, &code.FontSizeLine})
                    if (!line->trimmed().isEmpty())
                        all.insert(*line);
            }
        }
        return all;
    }();
    return lines;
}

// The command lines, as the pass writes their concrete forms with the sliders' numbers.
bool isCommandLine(const QString &line)
{
    static const QRegularExpression forms(
        uR"(^    form1\.image1\.canvas\.(?:(?:MoveTo|LineTo) \([0-9]{1,4},[0-9]{1,4}\)|)"
        uR"((?:rectangle|ellipse) \([0-9]{1,4},[0-9]{1,4},[0-9]{1,4},[0-9]{1,4}\)|)"
        uR"(pixels \[[0-9]{1,4},[0-9]{1,4}\]:=RGB\(([0-9]{1,3}),([0-9]{1,3}),([0-9]{1,3})\)|)"
        uR"(TextOut\([0-9]{1,4},[0-9]{1,4},´text´\));$)"_s);
    const QRegularExpressionMatch match = forms.match(line);
    if (!match.hasMatch())
        return false;
    for (int component = 1; component <= 3; ++component) // RGB takes bytes
        if (match.capturedLength(component) > 0 && match.captured(component).toInt() > 255)
            return false;
    return true;
}

const QString FontNameStart = u"    form1.image1.canvas.Font.Name:=´"_s;
const QString FontNameEnd = u"´;"_s;

// A line the lesson did not write, kept for the student to read: "    // text".
QString commented(const QString &line)
{
    qsizetype indent = 0;
    while (indent < line.size() && line[indent] == u' ')
        ++indent;
    QString text = line.mid(indent);
    for (qsizetype i = text.size() - 1; i >= 0; --i)
        if (isControl(text[i]))
            text.replace(i, 1, u"#"_s + QString::number(text[i].unicode()));
    return line.left(indent) + u"// "_s + text;
}

} // namespace

QString pascalString(const QString &text)
{
    QString pascal;
    bool quoted = false;
    for (const QChar c : text) {
        if (isControl(c)) {
            if (quoted)
                pascal += u'\'';
            quoted = false;
            pascal += u'#' + QString::number(c.unicode());
            continue;
        }
        if (!quoted)
            pascal += u'\'';
        quoted = true;
        pascal += c;
        if (c == u'\'')
            pascal += c;
    }
    if (quoted)
        pascal += u'\'';
    return pascal.isEmpty() ? u"''"_s : pascal;
}

PascalProcedure pascalProcedure(const QStringList &listing)
{
    PascalProcedure procedure;
    const qsizetype first = listing.indexOf(u"procedure grafika;"_s);
    if (first < 0 || listing.size() - first < 4)
        return procedure;
    procedure.lines = {listing[first], listing[first + 1]}; // "  begin"
    const qsizetype last = listing.size() - 1;              // "  end;"
    for (qsizetype i = first + 2; i < last; ++i) {
        const QString &line = listing[i];
        if (line.trimmed().isEmpty() || propertyLines().contains(line)) {
            procedure.lines.append(line);
        } else if (isCommandLine(line)) {
            procedure.lines.append(QString(line).replace(u"´text´"_s, u"'text'"_s));
        } else if (line.startsWith(FontNameStart) && line.endsWith(FontNameEnd) &&
                   line.size() >= FontNameStart.size() + FontNameEnd.size()) {
            const QString name = line.mid(FontNameStart.size(),
                                          line.size() - FontNameStart.size() - FontNameEnd.size());
            procedure.lines.append(FontNameStart.chopped(1) + pascalString(name) + u';');
        } else {
            procedure.lines.append(commented(line));
            ++procedure.commentedLines;
        }
    }
    procedure.lines.append(listing[last]);
    return procedure;
}

namespace {

QByteArray programFile()
{
    return R"(program grafika;

{$mode objfpc}{$H+}

uses
  Interfaces, Forms, Unit1;

begin
  Application.Initialize;
  Application.CreateForm(TForm1, Form1);
  Application.Run;
end.
)";
}

QByteArray unitFile(const PascalProcedure &procedure)
{
    QByteArray unit = R"(unit Unit1;

{$mode objfpc}{$H+}

interface

uses
  Classes, SysUtils, Forms, Controls, Graphics, ExtCtrls, LCLIntf;

type
  TForm1 = class(TForm)
    Image1: TImage;
    procedure FormCreate(Sender: TObject);
  end;

var
  Form1: TForm1;

implementation

{$R *.lfm}

{ Procedura z lekce Tvarolab. }
)";
    for (const QString &line : procedure.lines)
        unit += line.toUtf8() + '\n';
    unit += R"(
procedure TForm1.FormCreate(Sender: TObject);
begin
  { Bílá plocha s černým rámečkem, jak ji lekce vymaže. }
  Image1.Canvas.Rectangle(0, 0, Image1.Width, Image1.Height);
  grafika;
end;

end.
)";
    return unit;
}

// Image1 at the lesson's place and size, with the same margin right and below; not scaled to the
// screen, so that its pixels are the lesson's.
QByteArray formFile()
{
    return R"(object Form1: TForm1
  Left = 200
  Height = 457
  Top = 100
  Width = 172
  ClientHeight = 457
  ClientWidth = 172
  Caption = 'grafika'
  Position = poScreenCenter
  OnCreate = FormCreate
  object Image1: TImage
    Left = 11
    Top = 21
    Width = 150
    Height = 425
  end
end
)";
}

QByteArray projectFile()
{
    return R"xml(<?xml version="1.0" encoding="UTF-8"?>
<CONFIG>
  <ProjectOptions>
    <Version Value="12"/>
    <General>
      <SessionStorage Value="InProjectDir"/>
      <Title Value="grafika"/>
    </General>
    <BuildModes>
      <Item Name="Default" Default="True"/>
    </BuildModes>
    <RequiredPackages>
      <Item>
        <PackageName Value="LCL"/>
      </Item>
    </RequiredPackages>
    <Units>
      <Unit>
        <Filename Value="grafika.lpr"/>
        <IsPartOfProject Value="True"/>
      </Unit>
      <Unit>
        <Filename Value="unit1.pas"/>
        <IsPartOfProject Value="True"/>
        <ComponentName Value="Form1"/>
        <HasResources Value="True"/>
        <ResourceBaseClass Value="Form"/>
        <UnitName Value="Unit1"/>
      </Unit>
    </Units>
  </ProjectOptions>
  <CompilerOptions>
    <Version Value="11"/>
    <Target>
      <Filename Value="grafika"/>
    </Target>
    <SearchPaths>
      <UnitOutputDirectory Value="lib/$(TargetCPU)-$(TargetOS)"/>
    </SearchPaths>
  </CompilerOptions>
</CONFIG>
)xml";
}

} // namespace

std::vector<ProjectFile> lazarusProject(const PascalProcedure &procedure)
{
    return {{u"grafika.lpi"_s, projectFile()},
            {u"grafika.lpr"_s, programFile()},
            {u"unit1.pas"_s, unitFile(procedure)},
            {u"unit1.lfm"_s, formFile()}};
}

} // namespace lesson
