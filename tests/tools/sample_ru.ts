<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en">
<context>
    <name>Sample</name>
    <message>
        <source>finished</source>
        <translation>готово</translation>
    </message>
    <message>
        <source>unfinished, with text</source>
        <translation type="unfinished">черновик</translation>
    </message>
    <message>
        <source>unfinished, empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>empty</source>
        <translation></translation>
    </message>
    <message>
        <source>vanished</source>
        <translation type="vanished">исчезло</translation>
    </message>
    <message>
        <source>obsolete</source>
        <translation type="obsolete">устарело</translation>
    </message>
    <message>
        <source>the project&apos;s &quot;&lt;README&gt;&quot; &amp; more</source>
        <translation>&lt;README&gt; &amp; &quot;ещё&quot; проекта</translation>
    </message>
    <message>
        <source>two
lines	and a tab \ "\101"</source>
        <translation>две
строки	и табуляция \ "\101"</translation>
    </message>
    <message>
        <source>a control<byte value="x1"/>character</source>
        <translation>управляющий<byte value="x1"/>символ</translation>
    </message>
    <message>
        <source>Ä1 before a digit: 7</source>
        <translation>Ю7 перед цифрой</translation>
    </message>
    <message numerus="yes">
        <source>%n colour(s)</source>
        <translation>
            <numerusform>%n цвет</numerusform>
            <numerusform>%n цвета</numerusform>
            <numerusform>%n цветов</numerusform>
        </translation>
    </message>
    <message>
        <source>variants</source>
        <translation variants="yes">
            <lengthvariant>длинный вариант</lengthvariant>
            <lengthvariant>кор.</lengthvariant>
        </translation>
    </message>
    <message>
        <source>the same</source>
        <translation>the same</translation>
    </message>
    <message>
        <source>one with a comment</source>
        <comment>only one</comment>
        <translation>один с комментарием</translation>
    </message>
    <message>
        <source>two comments</source>
        <comment>second</comment>
        <translation>второй</translation>
    </message>
    <message>
        <source>two comments</source>
        <comment>first</comment>
        <translation>первый</translation>
    </message>
    <message>
        <source>with and without a comment</source>
        <comment>some</comment>
        <translation>с комментарием</translation>
    </message>
    <message>
        <source>with and without a comment</source>
        <translation>без комментария</translation>
    </message>
    <message>
        <source>a comment left vanished</source>
        <comment>kept</comment>
        <translation>оставшийся</translation>
    </message>
    <message>
        <source>a comment left vanished</source>
        <translation type="vanished">исчезнувший</translation>
    </message>
</context>
<context>
    <name>Sample::Other</name>
    <message>
        <source>finished</source>
        <translation>закончено</translation>
    </message>
</context>
<context>
    <name>Sample::Empty</name>
    <message>
        <source>nothing translated</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
