#!/usr/bin/env python3
# Writes the job document fixtures of the job file and job document tests. The good job has
# the shape the editor writes (its writer gives back these bytes exactly, which the tests
# check); the others are that job damaged in one way each.
import struct


def archived(text):
    data = text.encode('latin-1') if isinstance(text, str) else text
    n = len(data)
    if n < 0xFF:
        prefix = bytes([n])
    elif n < 0xFFFE:
        prefix = b'\xff' + struct.pack('<H', n)
    else:
        prefix = b'\xff\xff\xff' + struct.pack('<I', n)
    return prefix + data


def entries(*texts):
    return b''.join(archived(t) for t in texts)


def layer(name, color, tool, curves, selected='0'):
    out = entries('Block Layer Begin', 'Name', name, 'Color', str(color), 'LineType', '0',
                  'Flags', '0', 'Selected', selected, 'Pen', '1', 'Velocity', '500',
                  'Velocity2', '1000', 'Acceleration', '2', 'Acceleration2', '4', 'Pressure',
                  '500', 'ZUp', '1000', 'ZDown', '200', 'Wait1', '10', 'Wait2', '10', 'Wait3',
                  '10', 'Wait4', '10', 'Tool', tool, 'LaserPower', '100000', 'MinimalLaser', '0',
                  'LaserFrequency', '2000')
    if curves:
        out += entries('Block CurveTree Begin') + b''.join(curves) + entries('Block CurveTree End')
    return out + entries('Block Layer End')


def curve(points, closed='1', ctype='4'):
    out = entries('Block Curve Begin', 'Type', ctype, 'Closed', closed)
    for p in points:
        out += entries('Point', '%d %d %d %d' % p)
    return out + entries('Block Curve End')


def square(left, bottom, size):
    return curve([(left, bottom, 2, 0), (left + size, bottom, 2, 0),
                  (left + size, bottom + size, 2, 0), (left, bottom + size, 2, 0)])


def job(layers):
    return (entries('WorkAreaMinX', '0', 'WorkAreaMinY', '0', 'WorkAreaMaxX', '300000',
                    'WorkAreaMaxY', '200000', 'Block Layers Begin', 'Count', str(len(layers)))
            + b''.join(layers) + entries('Block Layers End', 'Data End'))


# Nested curves come before the curve that holds them, as the writer walks the tree.
good = job([
    layer('Cut', 255, 'Knife', [square(20000, 20000, 20000), square(10000, 10000, 60000),
                                square(100000, 10000, 60000)], selected='1'),
    layer('Crease', 65280, 'Wheel',
          [curve([(0, 0, 2, 0), (150000, 120000, 7, 3), (290000, 0, 2, 0)], closed='0')]),
])

head = good[:good.index(archived('Point'))]
fixtures = {
    'good.Vtj': good,
    'cut.Vtj': good[:len(good) // 2],
    'huge-length.Vtj': head + b'\xff\xff\xff' + struct.pack('<I', 0x7FFFFFF0) + b'Point',
    'length-64.Vtj': head + b'\xff\xff\xff\xff\xff\xff\xff' + struct.pack('<Q', 2**31),
    'three-number-point.Vtj': head + entries('Point', '20000 20000 2', 'Point', '1 1 2 0'),
    'empty-block-name.Vtj': head + entries('Block  Begin'),
    'zero-bytes.Vtj': b'',
    'other-kind.Vtj': b'This is a letter, not a job.\n',
}
for name, data in fixtures.items():
    with open(name, 'wb') as f:
        f.write(data)
