// Kept out of the test sources: moc cannot parse these literals.
#include "tests/platform/rtf/RtfSamples.h"

namespace rtftest {

// A raw literal keeps the RTF backslashes and quotes as they stand in a file. The reader test
// depends on its details. The colour table starts with an empty entry, so \cf2 is red and \cf3
// green. The picture after \bin4 contains four closing braces as data, and only the fifth closes
// the group. Header, info and \* groups hold text that must not show up in the document. The
// literal must stay free of NUL bytes, because the test passes it on without a length.
const char kWordProcessorSample[] = R"({\rtf1\adeflang1025\ansi\ansicpg1252\uc1\adeff0\deff0\stshfdbch0\deflang3082
{\fonttbl{\f0\fbidi \froman\fcharset0\fprq2{\*\panose 02020603050405020304}Times New Roman;}
{\f1\fbidi \fswiss\fcharset0\fprq2{\*\panose 020b0604020202020204}Arial{\*\falt Helvetica};}
{\f3\fbidi \froman\fcharset2\fprq2{\*\panose 05050102010706020507}Symbol;}}
{\colortbl;\red0\green0\blue0;\red255\green0\blue0;\red0\green128\blue0;}
{\*\defchp \fs22\lang3082 }{\*\defpap \ql \li0\ri0\sa200\sl276\slmult1 }
{\stylesheet{\ql \li0\ri0\widctlpar\wrapdefault\aspalpha\fs24\lang3082 \snext0 \sqformat \spriority0 Normal;}
{\*\cs10 \additive \ssemihidden Default Paragraph Font;}{\s1\ql \b\fs32 \sbasedon0 \snext0 heading 1;}}
{\*\listtable{\list\listtemplateid1\listhybrid{\listlevel\levelnfc23\levelnfcn23\leveljc0\leveljcn0\levelfollow0\levelstartat1\levelspace0\levelindent0
{\leveltext\leveltemplateid2\'01\u-3913 ?;}{\levelnumbers;}\f3\fbias0 \fi-360\li720\lin720 }\listid100}
{\list\listtemplateid2{\listlevel\levelnfc0\leveljc0\levelfollow0\levelstartat1{\leveltext\'02\'00.;}{\levelnumbers\'01;}\fi-360\li720}\listid200}}
{\*\listoverridetable{\listoverride\listid100\listoverridecount0\ls1}{\listoverride\listid200\listoverridecount0\ls2}}
{\*\rsidtbl \rsid1247823\rsid6491726}{\*\generator Writer 15.0;}
{\info{\title Informe}{\author Alguien}{\operator Alguien}{\creatim\yr2024\mo3\dy5\hr10\min2}{\version2}{\nofpages1}{\nofwords12}}
{\*\xmlnstbl {\xmlns1 http://schemas.example.com/office/word/2003/wordml}}
\paperw11906\paperh16838\margl1701\margr1701\margt1417\margb1417\gutter0
\widowctrl\ftnbj\aenddoc\formshade\horzdoc\dghspace180\dgvspace180\viewkind1\viewscale100
{\*\themedata 504b030414000600080000002100e9de0fbfff0000001c020000130000005b436f6e74656e745f54797065735d}
\sectd \linex0\headery708\footery708\colsx708\endnhere\sectlinegrid360\sectdefaultcl\sftnbj
{\header \pard\plain \s2\qc \fs20 Cabecera oculta\par}
\pard\plain \s1\qc \li0\ri0\widctlpar\wrapdefault\aspalpha\rin0\lin0\itap0 \rtlch\fcs1 \ab\af0\afs32 \ltrch\fcs0 \b\f1\fs32\insrsid6491726 Informe de la sesi\'f3n\par
\pard\plain \ltrpar\qj \fi567\li0\ri0\widctlpar\wrapdefault\aspalpha\rin0\lin0\itap0 \fs24\lang3082
{\rtlch\fcs1 \af0 \ltrch\fcs0 \insrsid1247823 El cliente se\'f1al\'f3 }{\i\insrsid1247823 cansancio}{\insrsid1247823  y }{\cf2\ul\insrsid1247823 dolor}{\insrsid1247823  \u8776\'3f 3 d\'edas.}{\*\bkmkstart marca}{\*\bkmkend marca}\par
{\listtext\pard\plain \f3\fs24 \'b7\tab}\pard\plain \ql \fi-360\li720\ri0\widctlpar\ls1\ilvl0\rin0\lin720 \fs24 {\insrsid1247823 Beber agua}\par
{\listtext\pard\plain \f3\fs24 \'b7\tab}\pard\plain \ql \fi-360\li720\ri0\widctlpar\ls1\ilvl0\rin0\lin720 \fs24 {\insrsid1247823 Descansar}\par
{\listtext\pard\plain \fs24 1.\tab}\pard\plain \ql \fi-360\li720\ri0\ls2\ilvl0 \fs24 Primera cita\par
\pard\plain \qr \li0\ri567 \fs24 {\field{\*\fldinst {\insrsid1 HYPERLINK "http://example.com/"}}{\fldrslt {\cf3 enlace}}}
{\*\shppict{\pict{\*\picprop\shplid1025}\picscalex100\picscaley100\pngblip 89504e470d0a1a0a0000000d49484452}}{\nonshppict{\pict\wmetafile8 0100090000033a}}
{\pict\bin4 }}}}}\par
\pard\plain \fs24 Fin\page Nueva p\'e1gina\par
{\*\latentstyles\lsdstimax376\lsdlockeddef0{\lsdlockedexcept \lsdqformat1 Normal;}}
})";

// This one is an ordinary literal because it needs real CR LF pairs and a written NUL. Only the
// first bullet carries a \pn group; the second has just its \pntext, yet the reader test expects
// both in one list. The closing \pard must end that list before "fin". \fs20 counts half points,
// so the text is 10 points high.
const char kRichEditSample[] = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 MS Sans Serif;}"
                               "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n"
                               "\\viewkind4\\uc1\\pard\\f0\\fs20 Lista:\\par\r\n"
                               "\\pard{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}"
                               "\\fi-200\\li200 uno\\par\r\n"
                               "{\\pntext\\f1\\'b7\\tab}dos\\par\r\n"
                               "\\pard fin\\par\r\n}\r\n\0";

// The size has to be taken here, where the array's length is known; the header declares the array
// without one, so sizeof would not compile there. It counts the written NUL and the terminator the
// compiler adds, so a reader given this size meets two NUL bytes after the last line. Measuring
// with strlen would stop before both and lose the case.
const int kRichEditSampleSize = sizeof kRichEditSample;

} // namespace rtftest
