<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL" sourcelanguage="en">
<context>
    <name>Unit1</name>
    <message>
        <location filename="../src/Unit1.cpp" line="+17"/>
        <source>Quorvel Color gen, by the Quorvel Color gen developers: see the project&apos;s README to reach us.</source>
        <translation>Quorvel Color gen, dzieło twórców Quorvel Color gen. Jak się z nami skontaktować, podaje README projektu.</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>choose the text colour</source>
        <extracomment>Read after the caption &quot;Выбрать цвет&quot; by a screen reader. Where the program speaks Russian, the caption itself, so that nothing is added to it.</extracomment>
        <translation>wybierz kolor tekstu</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Opens the colour dialog for the colour of the preview lines (Ctrl+T)</source>
        <translation>Otwiera okno wyboru koloru dla koloru wierszy podglądu (Ctrl+T)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Colour code</source>
        <translation>Kod koloru</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>choose the background</source>
        <extracomment>Read after the caption &quot;Фон&quot; by a screen reader. Where the program speaks Russian, the caption itself, so that nothing is added to it.</extracomment>
        <translation>wybierz tło</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Opens the colour dialog for the background of the preview lines (Ctrl+B)</source>
        <translation>Otwiera okno wyboru koloru dla tła wierszy podglądu (Ctrl+B)</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>A code 0xRRGGBBAA; a complete one is previewed as typed. Ctrl+T chooses the text colour, Ctrl+B the background, Ctrl+Shift+C copies the code</source>
        <translation>Kod postaci 0xRRGGBBAA; pełny kod jest od razu pokazywany tak, jak wpisany. Ctrl+T wybiera kolor tekstu, Ctrl+B tło, Ctrl+Shift+C kopiuje kod</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>Choose the text colour (Ctrl+T), or pick it from the screen (Ctrl+P)</source>
        <translation>Wybierz kolor tekstu (Ctrl+T) lub pobierz go z ekranu (Ctrl+P)</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Choose the background (Ctrl+B), or pick it from the screen (Ctrl+Shift+P)</source>
        <translation>Wybierz tło (Ctrl+B) lub pobierz je z ekranu (Ctrl+Shift+P)</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Ctrl+P picks the text colour from the screen, Ctrl+Shift+P the background.</source>
        <translation>Ctrl+P pobiera kolor tekstu z ekranu, Ctrl+Shift+P tło.</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>passes AA and AAA</source>
        <translation>spełnia AA i AAA</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>passes AA, fails AAA</source>
        <translation>spełnia AA, nie spełnia AAA</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>fails AA and AAA</source>
        <translation>nie spełnia AA ani AAA</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Contrast %1:1, %2</source>
        <translation>Kontrast %1:1, %2</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>previewed: %1; %2</source>
        <translation>pokazany w podglądzie: %1; %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>For the text colour of the preview lines, now %1</source>
        <translation>Dla koloru tekstu wierszy podglądu, teraz %1</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>For the background of the preview lines, now %1</source>
        <translation>Dla tła wierszy podglądu, teraz %1</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>copied %1</source>
        <translation>skopiowano %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1, on the background %2</source>
        <translation>%1, na tle %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>not a complete code; the preview keeps %1, on the background %2</source>
        <translation>to nie jest pełny kod; podgląd zostaje przy %1, na tle %2</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>%1, %2 pt bold: %3. %4</source>
        <translation>%1, %2 pt pogrubiony: %3. %4</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1, %2 pt: %3. %4</source>
        <translation>%1, %2 pt: %3. %4</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Text %1 on background %2. %3</source>
        <translation>Tekst %1 na tle %2. %3</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Double-click to copy the code</source>
        <translation>Kliknij dwukrotnie, aby skopiować kod</translation>
    </message>
</context>
<context>
    <name>vcl</name>
    <message>
        <location filename="../src/vcl/Translate.h" line="+28"/>
        <source>red %1, green %2, blue %3</source>
        <extracomment>What a screen reader hears of a colour&apos;s channels.</extracomment>
        <translation>czerwony %1, zielony %2, niebieski %3</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Pick a colour from the screen</source>
        <extracomment>The name a screen reader gives the window over the whole screen while a colour is picked from it.</extracomment>
        <translation>Pobierz kolor z ekranu</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1: %2</source>
        <extracomment>What a screen reader hears of the pixel under the pointer: its code (%1), then its channels (%2).</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1. %2</source>
        <extracomment>Two sentences a screen reader hears one after the other, joined as the language joins them.</extracomment>
        <translation>%1. %2</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Ctrl+%1</source>
        <extracomment>A shortcut key with Ctrl, as a screen reader names it: Ctrl as the language&apos;s keyboards label it.</extracomment>
        <translation>Ctrl+%1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Press</source>
        <extracomment>What a screen reader calls pressing a push button, its default action.</extracomment>
        <translation>Naciśnij</translation>
    </message>
</context>
<context>
    <name>vcl::qt::ColorPickerDialog</name>
    <message>
        <location filename="../src/vcl/qt/colordialog/ColorPickerDialog.cpp" line="+99"/>
        <source>Color</source>
        <extracomment>The dialog&apos;s title bar.</extracomment>
        <translation>Kolor</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>&amp;Basic colors:</source>
        <translation>Kolory &amp;podstawowe:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;Custom colors:</source>
        <translation>Kolory &amp;niestandardowe:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Define Custom Colors &gt;&gt;</source>
        <translation>&amp;Definiuj kolory niestandardowe &gt;&gt;</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Hue and saturation</source>
        <extracomment>What a screen reader calls the field of hues (across) and saturations (up).</extracomment>
        <translation>Odcień i nasycenie</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Luminance</source>
        <extracomment>What a screen reader calls the bar of luminances beside the field.</extracomment>
        <translation>Jasność</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Color|Solid</source>
        <extracomment>Under the sample of the current colour: the colour as it is, solid, with no dithering.</extracomment>
        <translation>Kolor|Jednolity</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Color and solid color</source>
        <extracomment>What a screen reader says for the caption &quot;Color|Solid&quot;, in words.</extracomment>
        <translation>Kolor i kolor jednolity</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Color and solid color sample</source>
        <extracomment>What a screen reader calls the sample of the current colour.</extracomment>
        <translation>Próbka koloru i koloru jednolitego</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Hu&amp;e:</source>
        <extracomment>The six field labels stand in two narrow columns beside the sample: keep them short.</extracomment>
        <translation>&amp;Odcień:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Sat:</source>
        <extracomment>Saturation, abbreviated.</extracomment>
        <translation>Na&amp;syc.:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Saturation:</source>
        <extracomment>What a screen reader says for the field labelled &quot;Sat:&quot;, in full.</extracomment>
        <translation>Nasycenie:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Lum:</source>
        <extracomment>Luminance, abbreviated.</extracomment>
        <translation>&amp;Jasn.:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Luminance:</source>
        <extracomment>What a screen reader says for the field labelled &quot;Lum:&quot;, in full.</extracomment>
        <translation>Jasność:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Red:</source>
        <translation>&amp;Czerwony:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Green:</source>
        <translation>&amp;Zielony:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bl&amp;ue:</source>
        <translation>Nie&amp;bieski:</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>&amp;Add to Custom Colors</source>
        <translation>Dod&amp;aj do kolorów niestandardowych</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>&amp;Pick</source>
        <extracomment>Takes the colour of a pixel anywhere on the screen.</extracomment>
        <translation>Pip&amp;eta</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pick a colour from the screen: click anywhere, Esc to stop</source>
        <translation>Pobierz kolor z ekranu: kliknij w dowolnym miejscu, Esc kończy</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>The colour now, %1, is in no box</source>
        <extracomment>Heard with the basic colours when the dialog&apos;s colour is in none of its boxes.</extracomment>
        <translation>Obecny kolor, %1, nie jest w żadnym polu</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>%1 added, custom colour %2</source>
        <extracomment>Said after Add to Custom Colors: the colour added, and the box it went to.</extracomment>
        <translation>dodano %1, kolor niestandardowy %2</translation>
    </message>
</context>
<context>
    <name>vcl::qt::ColorSpectrum</name>
    <message>
        <location filename="../src/vcl/qt/colordialog/ColorSpectrum.cpp" line="+61"/>
        <source>hue %1, saturation %2, luminance %3</source>
        <extracomment>What a screen reader hears of a colour by hue, saturation and luminance.</extracomment>
        <translation>odcień %1, nasycenie %2, jasność %3</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>hue %1, saturation %2</source>
        <extracomment>What a screen reader hears of the hue and saturation field, after its name, and at each arrow key in it.</extracomment>
        <translation>odcień %1, nasycenie %2</translation>
    </message>
</context>
<context>
    <name>vcl::qt::ColorSwatchGrid</name>
    <message>
        <location filename="../src/vcl/qt/colordialog/ColorSwatchGrid.cpp" line="+40"/>
        <source>empty</source>
        <extracomment>What a screen reader calls a custom colour box that holds no colour yet.</extracomment>
        <translation>puste</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>no colour yet; choosing it gives white</source>
        <extracomment>What a screen reader hears after &quot;empty&quot;: choosing a box that holds no colour yet.</extracomment>
        <translation>jeszcze bez koloru; wybranie go daje biel</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>%1; row %2, column %3</source>
        <extracomment>After a colour box&apos;s channels: where it stands in its grid.</extracomment>
        <translation>%1; wiersz %2, kolumna %3</translation>
    </message>
    <message>
        <location line="+164"/>
        <source>custom colour %1, %2</source>
        <extracomment>A custom colour box as a screen reader hears it: its number among the sixteen, then its colour (&quot;empty&quot; for none yet).</extracomment>
        <translation>kolor niestandardowy %1, %2</translation>
    </message>
</context>
<context>
    <name>vcl::qt::MessageDialog</name>
    <message>
        <location filename="../src/vcl/qt/MessageDialog.cpp" line="+18"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
